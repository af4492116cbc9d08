// Draws every picture of the program once per interface language and packs each language's
// set into a resource bundle: generate-pictures OUT_DIR RCC [LANG...]. Texts on pictures come
// from the shipped translations; a text without a translation stays in its key's language.

#include "common/DesktopSession.h"
#include "data/ShippedTranslations.h"
#include "tools/pictures/PictureSet.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTextStream>
#include <cstdio>

namespace {

using th::pictures::PictureSpec;

bool WriteBundle(const QString& outDir, const QString& rcc, const QString& language,
                 const std::vector<PictureSpec>& specs) {
    const th::pictures::Translate tr = th::pictures::ShippedTranslate(language);

    const QString work = outDir + "/pictures-" + language;
    QDir(work).removeRecursively();
    if (!QDir().mkpath(work + "/pictures"))
        return false;
    QString qrc = "<RCC><qresource prefix=\"/\">\n";
    for (const PictureSpec& spec : specs) {
        const QImage image = th::pictures::DrawPicture(spec, language, tr);
        for (const QString& text : th::pictures::TakeUnfittedTexts())
            std::fprintf(stderr, "generate-pictures: %s %s: \"%s\" does not fit its box\n",
                         qPrintable(language), spec.name, qPrintable(text));
        const QString file = QString("pictures/%1.png").arg(spec.name);
        if (!image.save(work + "/" + file, "PNG")) {
            std::fprintf(stderr, "generate-pictures: cannot write %s\n",
                         qPrintable(work + "/" + file));
            return false;
        }
        qrc += "  <file>" + file + "</file>\n";
    }
    qrc += "</qresource></RCC>\n";
    QFile qrcFile(work + "/bundle.qrc");
    if (!qrcFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    qrcFile.write(qrc.toUtf8());
    qrcFile.close();

    // rcc writes beside the target and renames, so a reader never sees half a bundle.
    const QString target = outDir + "/" + language + ".rcc";
    const QString temp = target + ".tmp";
    QProcess proc;
    proc.setWorkingDirectory(work);
    proc.start(rcc, {"-binary", "bundle.qrc", "-o", temp});
    if (!proc.waitForFinished(60000) || proc.exitCode() != 0) {
        std::fprintf(stderr, "generate-pictures: rcc failed for %s: %s\n", qPrintable(language),
                     proc.readAllStandardError().constData());
        return false;
    }
    QFile::remove(target);
    return QFile::rename(temp, target);
}

} // namespace

int main(int argc, char** argv) {
    th::EnsureRuntimeDir(); // a build without a desktop session: no word from Qt about it
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: generate-pictures OUT_DIR RCC [LANG...]\n");
        return 2;
    }
    QStringList languages = args.mid(3);
    if (languages.isEmpty())
        for (auto l : th::kShippedLanguages)
            languages << QString::fromLatin1(l.data(), int(l.size()));
    QDir().mkpath(args[1]);
    const auto specs = th::pictures::AllPictures();
    for (const QString& language : languages)
        if (!WriteBundle(args[1], args[2], language, specs))
            return 1;
    return 0;
}
