// The dive profile drawn into a 1600 x 1000 image: the shapes built from the samples and the preferences,
// then painted, for a 720-sample dive and a 20,000-sample dive. Both happen on every redraw (a pointer drag
// over the window, a change of dive), so the smaller dive should stay well under 16 ms.
#include "BenchSupport.h"
#include "logbook/Profil.h"
#include "logbook/ProfilGeometry.h"
#include "settings/PreferenceDefaults.h"
#include "settings/PreferenceKeys.h"
#include "platform/Defaults.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using BenchSupport::median;
using BenchSupport::millis;

constexpr int kRuns = 15;

// A dive with every kind of mark and a pressure per sample, the gradient and every switch on.
void load(Profil &view, int samples)
{
    NumberArray depth, asc, slow, surf, ceil, gaz, press;
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / samples;
        depth.append(30 * std::sin(3.14159 * t) + 2 * std::sin(40 * t), 'd');
        asc.appendInteger(i % 97 == 5, 'i');
        slow.appendInteger(i % 89 == 7, 'i');
        surf.appendInteger(i % 301 == 3, 'i');
        ceil.appendInteger(i % 113 == 9, 'i');
        gaz.appendInteger(i % 150 == 1 ? 1 + i % 4 : 0, 'i');
        press.append(200 - 150 * t, 'd');
    }
    view.setProfilData(depth);
    view.setPalierFlag(asc);
    view.setVitesseFlag(slow);
    view.setSurfaceFlag(surf);
    view.setCeilingFlag(ceil);
    view.setGazFlag(gaz);
    view.setPressData(press);
    view.setSamplingRate(0);
    view.setFracO2(32);
    view.setPpO2(4);
    view.setBailout_1_O2(50);
}

} // namespace

int main(int argc, char **argv)
{
    BenchSupport::OffscreenApplication offscreen(argc, argv);
    PreferenceDefaults::registerDefaults();
    Defaults &d = Defaults::standard();
    for (auto key : {PreferenceKeys::gradientYes, PreferenceKeys::dashedLines, PreferenceKeys::ppO2Line})
        d.setBool(key, true);

    std::printf("profile drawn into a 1600 x 1000 image, median of %d runs\n", kRuns);
    for (int samples : {720, 20000}) {
        Profil view;
        load(view, samples);
        QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
        std::vector<double> shapes, whole;
        for (int run = 0; run < kRuns; ++run) {
            shapes.push_back(millis([&] { (void)view.shapes(); }));
            whole.push_back(millis([&] {
                image.fill(Qt::transparent);
                QPainter p(&image);
                view.drawProfile(p, QRectF(image.rect()));
            }));
        }
        std::printf("  %6d samples: shapes %7.2f ms, shapes and painting %7.2f ms\n", samples, median(shapes),
                    median(whole));
    }
    return 0;
}
