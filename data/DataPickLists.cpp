// The names offered in lists and combo boxes, sorted as the interface language sorts them.

#include "data/DataModule.h"
#include "data/DataModuleSql.h"

namespace th {

using namespace sql;

// Binds the given keys to the statement's placeholders in order from index 0, so `keys` must hold
// exactly as many values as `text` has "?" marks. Leagues and Clubs pass an empty list and bind
// nothing. Each result row is read as column 0 the key, column 1 the name and column 2 the WebID,
// and the list is then re-sorted by name with the interface language's collation.
std::vector<KeyedName> TdmMain::Names(const char* text, std::initializer_list<int> keys) {
    auto& q = Prepared(text);
    int i = 0;
    for (int key : keys)
        q.bindValue(i++, key);
    Exec(q, "Lists");
    std::vector<KeyedName> out;
    while (q.next())
        out.push_back({q.value(0).toInt(), S(q.value(1)), S(q.value(2))});
    // Read in key order, so equal names keep it.
    collation_.Sort(out, [](const KeyedName& n) -> const std::string& { return n.name; });
    return out;
}

// The SQL orders by LigaID so that leagues with equal names stay in key order after Names sorts
// them.
std::vector<KeyedName> TdmMain::Leagues() {
    return Names("SELECT LigaID, LigaNev, WebID FROM League ORDER BY LigaID", {});
}

std::vector<KeyedName> TdmMain::Clubs() {
    return Names("SELECT CsapatID, EgyesuletNev, WebID FROM Team ORDER BY CsapatID", {});
}

// The type is cut to the StaffType width of one byte before it is bound, so a longer type such as
// "BX" selects the "B" rows. The SQL's ORDER BY Name is replaced by the collation sort below.
std::vector<std::string> TdmMain::StaffNames(std::string_view type) {
    auto& q = Prepared("SELECT Name FROM Staff WHERE Type = ? ORDER BY Name");
    q.bindValue(0, Field(type, fieldwidth::StaffType));
    Exec(q, "StaffNames");
    std::vector<std::string> names;
    while (q.next())
        names.push_back(S(q.value(0)));
    collation_.Sort(names, [](const std::string& n) -> const std::string& { return n; });
    return names;
}

// Not collated: languages stay in the order of their codes, as the SQL returns them.
std::vector<TLanguage> TdmMain::ListLanguages() {
    auto& q = Prepared("SELECT Language, Description FROM Language ORDER BY Language");
    Exec(q, "ListLanguages");
    std::vector<TLanguage> out;
    while (q.next())
        out.push_back({S(q.value(0)), S(q.value(1))});
    return out;
}

} // namespace th
