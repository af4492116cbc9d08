#pragma once

#include <string_view>

class QWidget;

namespace th {

class TTranslator;

// Widgets carrying this dynamic property set to true keep their texts (data-filled lists).
inline constexpr const char* kNoTranslateProperty = "tallyhoopNoTranslate";

// The window title and every child widget, action and menu of `form`: buttons, labels, check
// boxes and group boxes "FORM"; radio buttons "FORM", or "RG" inside a group box; tab,
// combo-box and view-header items "TABSET"; menu and action captions "MENU"; tool tips and
// action status tips "HINT". Edit fields keep their text; a widget that cannot be translated is
// skipped.
void TranslateForm(TTranslator& translator, QWidget* form, std::string_view language);

} // namespace th
