// The painted buttons of every language bundle against the regions the console acts on: a
// button the operator sees must be a button the console hears.

#include "console/CourtGeometry.h"
#include "console/ScreenLayout.h"
#include "tools/pictures/ConsolePictureNames.h"
#include "ui/main/LanguagePictures.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using namespace th::console;

namespace {

// The comparisons include equal edges, so a button exactly filling a region counts as inside.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// Side 0 is checked against the regions of both sides 1 and 2; any other side only against its
// own.
bool InsideAnyOf(const Rect& r, int side) {
    const std::vector<int> sides = side == 0 ? std::vector<int>{1, 2} : std::vector<int>{side};
    for (int s : sides)
        for (const Rect& hit : SideHitRects(s))
            if (Inside(r, hit))
                return true;
    return false;
}

// Shifts all four edges by the placement offset, turning picture coordinates into screen
// coordinates.
Rect Moved(Rect r, int dx, int dy) {
    return {r.left + dx, r.right + dx, r.top + dy, r.bottom + dy};
}

QStringList Bundles() {
    // Only .rcc files are listed, sorted by name.
    return QDir(TH_APP_DIR "/Library").entryList({"*.rcc"}, QDir::Files, QDir::Name);
}

} // namespace

// Every button of every picture is checked at every place that picture is shown.
TEST(PaintedButtons, LieInsideTheirHitRegions) {
    for (const PaintedPicture& pic : PaintedPictures())
        for (const PicturePlacement& place : pic.places)
            for (const PaintedButton& b : pic.buttons) {
                // A button with left edge 5 placed at x 100 is checked from 105.
                const Rect at = Moved(b.bounds, place.x, place.y);
                EXPECT_TRUE(InsideAnyOf(at, place.side))
                    << pic.name << " at " << place.x << "," << place.y << ": " << b.caption << " "
                    << at.left << ".." << at.right << " x " << at.top << ".." << at.bottom;
            }
}

// The drawn pictures: every pixel of the face colour belongs to a painted button, and every
// painted button shows its face, in every language's bundle.
TEST(PaintedButtons, EveryBundleDrawsFacesOnlyWhereTheButtonsAre) {
    const QStringList bundles = Bundles();
    // At least three bundles are required, so an empty library directory fails instead of passing
    // with nothing checked.
    ASSERT_GE(bundles.size(), 3) << "the language bundles are built into " TH_APP_DIR "/Library";
    const QRgb face = th::pictures::kButtonFace.rgb();
    for (const QString& bundle : bundles) {
        ASSERT_TRUE(th::ui::LanguagePictures::Load(
            (QString(TH_APP_DIR "/Library/") + bundle).toStdString()));
        for (const PaintedPicture& pic : PaintedPictures()) {
            // The GOMB picture is drawn under several names, and each of them is checked against
            // GOMB's button list.
            const std::vector<std::string> names =
                std::string(pic.name) == "GOMB"
                    ? std::vector<std::string>{"GOMB1",  "GOMB5", "GOMB9",   "GOMB10", "GOMB11",
                                               "MENTES", "TECH",  "RECOVER", "PLUS15"}
                    : std::vector<std::string>{pic.name};
            for (const std::string& name : names) {
                const QImage img = th::ui::LanguagePictures::Picture(name.c_str())
                                       .toImage()
                                       .convertToFormat(QImage::Format_ARGB32);
                ASSERT_FALSE(img.isNull()) << bundle.toStdString() << " " << name;
                int stray = 0;
                for (int y = 0; y < img.height(); ++y)
                    for (int x = 0; x < img.width(); ++x) {
                        // Only exact matches of the opaque face colour count, which is why the
                        // image is converted to ARGB32 first.
                        if (img.pixel(x, y) != face)
                            continue;
                        bool inButton = false;
                        for (const PaintedButton& b : pic.buttons)
                            inButton = inButton || b.bounds.Contains(x, y);
                        stray += inButton ? 0 : 1;
                    }
                EXPECT_EQ(stray, 0) << bundle.toStdString() << " " << name;
                for (const PaintedButton& b : pic.buttons)
                    EXPECT_EQ(img.pixel(b.bounds.left, b.bounds.bottom), face)
                        << bundle.toStdString() << " " << name << " " << b.caption;
            }
        }
    }
}

// The court pictures show the zone borders exactly where the console's masks change zone.
TEST(PaintedButtons, CourtPictureFollowsTheShotZones) {
    ASSERT_TRUE(th::ui::LanguagePictures::Load(TH_APP_DIR "/Library/ENG.rcc"));
    for (CourtOrientation o : {coVertical, coHorizontal}) {
        const QImage img =
            th::ui::LanguagePictures::Picture(o == coVertical ? "COURT_VE" : "COURT_HO")
                .toImage()
                .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(img.isNull());
        const ZoneMask mask = RenderZoneMask(o);
        // The mask's origin is shifted by a fixed offset into the court picture's own coordinates.
        const int left = (o == coVertical ? kVerticalMaskLeft : kHorizontalMaskLeft) - 287;
        const int top = (o == coVertical ? kVerticalMaskTop : kHorizontalMaskTop) - 74;
        int borders = 0, misplaced = 0;
        // The outermost row and column are skipped so that x + 1 and y + 1 stay inside the mask.
        for (int y = 1; y + 1 < mask.height; ++y)
            for (int x = 1; x + 1 < mask.width; ++x) {
                // A border is any point whose zone differs from the point to its right or below
                // it.
                const bool edge =
                    mask.At(x + 1, y) != mask.At(x, y) || mask.At(x, y + 1) != mask.At(x, y);
                const bool white = img.pixel(left + x, top + y) == qRgb(255, 255, 255);
                borders += edge ? 1 : 0;
                misplaced += edge && !white ? 1 : 0;
            }
        // Requiring more than 100 borders keeps an empty or single-zone mask from passing.
        EXPECT_GT(borders, 100);
        EXPECT_EQ(misplaced, 0);
    }
}
