/*
 * Treats each combo-box item's data as an integer id, reading the selected item's id or selecting
 * an item by its id; an item whose data does not convert to an integer never matches.
 */
#include "ui/base/ComboBox.h"

#include <QComboBox>

namespace th {

int ComboSelectedObject(const QComboBox* combo) {
    if (!combo || combo->currentIndex() < 0)
        return -1;
    bool ok = false;
    int id = combo->itemData(combo->currentIndex()).toInt(&ok);
    return ok ? id : -1;
}

void ComboSelectByObject(QComboBox* combo, int id) {
    if (!combo)
        return;
    for (int i = 0; i < combo->count(); ++i) {
        bool ok = false;
        if (combo->itemData(i).toInt(&ok) == id && ok) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

} // namespace th
