/*
 * Wraps the environment's optional callbacks so that reports can call them without checking them
 * first, and loads the pictures named in the settings, recording any failure as a document notice.
 */
#include "reports/ReportEnvironment.h"

#include "reports/ReportDocument.h"

#include <QImageReader>

namespace th::reports {

std::string TReportEnvironment::Translate(std::string_view type, std::string_view text) const {
    // With no translator, or with empty text, the text comes back unchanged. An empty translation
    // also falls back to the text, so a caption is never printed blank.
    if (!TranslateFn || text.empty())
        return std::string(text);
    std::string t = TranslateFn(type, text);
    return t.empty() ? std::string(text) : t;
}

std::string TReportEnvironment::PlayerOriginalName(const std::string& webId) const {
    return PlayerOriginalNameFn ? PlayerOriginalNameFn(webId) : std::string();
}

std::string TReportEnvironment::ClubOriginalName(const std::string& webId) const {
    return ClubOriginalNameFn ? ClubOriginalNameFn(webId) : std::string();
}

QImage LoadReportPicture(const std::string& file, TReportDocument& doc) {
    // An empty name, or one made only of spaces, gives no picture and adds no notice.
    if (file.find_first_not_of(' ') == std::string::npos)
        return {};
    QImageReader reader(QString::fromStdString(file));
    QImage image = reader.read();
    if (image.isNull())
        doc.Notice("Picture not printed: " + file + " (" + reader.errorString().toStdString() +
                   ")");
    return image;
}

} // namespace th::reports
