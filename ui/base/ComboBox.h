#pragma once

class QComboBox;

namespace th {

// The integer attached (as item data) to the selected item, -1 when nothing is selected.
int ComboSelectedObject(const QComboBox* combo);
// Selects the first item carrying `id`; leaves the selection when none does.
void ComboSelectByObject(QComboBox* combo, int id);

} // namespace th
