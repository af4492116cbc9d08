#pragma once

#include <cstdint>
#include <string>

namespace th::console {

// The console's own settings (read from tallyhoop.ini by the settings object).
struct ConsoleSettings {
    std::string INPUT = "INPUT_SERIALMOUSE";
    bool SYSTEM_MOUSE = false;
    std::string COMPORT = "COM1";
    bool AUTO_SAVE = true;
    int32_t AUTO_SAVE_PERC = 1;
    int32_t LIGHT_SIGNAL_TIMEOUT = 3;
    int32_t EVENTPARAMETER_WAIT_TIMEOUT = 3;
    bool PASSIVE_AI_1_VISIBLE = true;
    bool PASSIVE_AI_2_VISIBLE = true;
    bool PASSIVE_AI_3_VISIBLE = true;
    bool DELETE_DATA_DUMP = true;

    bool SerialMouse() const { return INPUT == "INPUT_SERIALMOUSE"; }
};

} // namespace th::console
