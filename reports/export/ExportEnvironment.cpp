#include "reports/export/ExportEnvironment.h"

#include "config/Properties.h"
#include "data/Translator.h"
#include "session/TallyhoopApplication.h"

namespace th {

// Reads the template paths, translator and export setting from the running application once;
// without properties the language falls back to "HUN" and FibaExport stays false, and without a
// translator Translate stays empty.
TExportEnvironment ExportEnvironmentOf(TTallyhoopApplication& app) {
    TExportEnvironment env;
    env.BoxScoreTemplate = app.BoxScoreTemplate();
    env.FibaTemplate = app.FibaTemplate();
    env.PlayerReportTemplate = app.PlayerReportTemplate();
    const std::string language = app.Properties() ? app.Properties()->Language : std::string("HUN");
    if (app.Translator())
        env.Translate = app.Translator()->ForType(kStrPrint, language);
    env.FibaExport = app.Properties() && app.Properties()->FibaExport;
    return env;
}

} // namespace th
