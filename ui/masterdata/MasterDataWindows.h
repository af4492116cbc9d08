#pragma once

namespace th::ui {

class TApplicationAdapter;

// Registers the list and joining forms as the main window's openers.
void RegisterMasterDataWindows(TApplicationAdapter& system);
void UnregisterMasterDataWindows();

} // namespace th::ui
