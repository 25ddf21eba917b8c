/*
 * Turns a point of the profile view into a time and a depth, then into text: read() computes the
 * figures and text() picks the wording from showsDepth.
 */
#include "logbook/ProfilReadout.h"

#include "logbook/ProfilGeometry.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"

#include <algorithm>

namespace ProfilReadout {

ProfilReading read(const QPointF &p, const NumberArray &depths, float maxDepth, int samplingTag)
{
    constexpr float souDrawSizeY = ProfilGeometry::drawSizeY;
    constexpr float souOffsetY = ProfilGeometry::offsetY;
    ProfilReading r;
    r.showsDepth = p.y() > 145;
    const qsizetype n = depths.size();
    // Fewer than two samples give zero time and depth, but showsDepth is already set.
    if (n <= 1)
        return r;
    const float t = float(ProfilGeometry::sampleAtX(p.x(), n) * ProfilGeometry::intervalSeconds(samplingTag) / 60);
    r.time = t > 0 ? t : 0;
    const float scale = std::max(maxDepth, ProfilGeometry::maxDepthOf(depths) - 1);
    // Depth grows as y falls: zero at souOffsetY + souDrawSizeY, the full scale souDrawSizeY - 30
    // points lower.
    const float depth = float(scale * (souOffsetY + souDrawSizeY - p.y()) / (souDrawSizeY - 30));
    r.depth = depth > 0 ? depth : 0;
    return r;
}

QString text(const ProfilReading &r)
{
    if (r.showsDepth)
        return TextFormat::format(Strings::localized("Depth time", "Profil", "error !"),
                                  {double(r.depth), double(r.time)});
    return TextFormat::format(Strings::localized("Depth no value", "Profil", "error !"), {double(r.time)});
}

} // namespace ProfilReadout
