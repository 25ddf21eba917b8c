#!/usr/bin/env bash
# Prints the PROJ reference rows of tst_GpsDatum.cpp (paste them into its _data() functions).
# Needs cct from Debian's proj-bin; CI does not run this script.
set -euo pipefail

# The Helmert rotations are radians in the converter; PROJ takes arc-seconds.
arcsec() { awk -v r="$1" 'BEGIN { printf "%.17g", r * 180 / 3.14159265358979323846 * 3600 }'; }
RX=$(arcsec -1.614e-6)
RY=$(arcsec 3.73e-7)
RZ=$(arcsec 4.334e-6)

HELMERT="+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=cart +ellps=intl \
+step +proj=helmert +x=-90.365 +y=-101.13 +z=-123.384 +rx=$RX +ry=$RY +rz=$RZ +s=1.994 +convention=position_vector \
+step +inv +proj=cart +ellps=WGS84 +step +proj=unitconvert +xy_in=rad +xy_out=deg"

SHIFT_TO_WGS84="+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=cart +a=6378388 +es=0.00672267 \
+step +proj=helmert +x=-87 +y=-98 +z=-121 \
+step +inv +proj=cart +a=6378137 +es=0.00669438 +step +proj=unitconvert +xy_in=rad +xy_out=deg"

SHIFT_TO_ED50="+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=cart +a=6378137 +es=0.00669438 \
+step +proj=helmert +x=87 +y=98 +z=121 \
+step +inv +proj=cart +a=6378388 +es=0.00672267 +step +proj=unitconvert +xy_in=rad +xy_out=deg"

run() { echo "$2 $3 $4 0" | cct -d 12 $1 | awk '{ printf "%s %s %s", $1, $2, $3 }'; }

echo "    // Helmert pipeline: $HELMERT"
# name lng_d lng_m lng_s lat_d lat_m lat_s height; a negative angle has all three parts negative.
while read -r name ld lm ls pd pm ps h; do
    lng=$(awk -v d="$ld" -v m="$lm" -v s="$ls" 'BEGIN { printf "%.17g", (m / 60 + d) + s / 3600 }')
    lat=$(awk -v d="$pd" -v m="$pm" -v s="$ps" 'BEGIN { printf "%.17g", (m / 60 + d) + s / 3600 }')
    read -r olng olat oh <<<"$(run "$HELMERT" "$lng" "$lat" "$h")"
    echo "    row(\"$name\", $ld, $lm, $ls, $pd, $pm, $ps, $h, $olng, $olat, $oh);"
done <<'POINTS'
Paris 2 20 0 48 50 0 0
Brest -4 -29 -13.2 48 23 24.5 57
Madrid -3 -42 -12 40 25 0 650
Athens 23 43 30 37 58 20 100
Helsinki 24 56 15.25 60 10 10 12.5
Lisbon -9 -8 -20 38 43 0 -30
Azores -25 -40 0 37 44 30 0
Canaries -16 -15 0 28 28 0 2000
MidAtlantic -30 0 0 40 0 0 0
Equator -10 -30 0 0 0 0 0
CapeTown 18 25 26 -33 -55 -31 10
Rio -43 -12 -34 -22 -54 -30 5
Sydney 151 12 33 -33 -52 -8 0
Falklands -57 -51 0 -51 -41 0 -40
JustWestOfGreenwich -0 -30 -15.5 51 28 38 45
POINTS

for dir in SHIFT_TO_WGS84 SHIFT_TO_ED50; do
    echo "    // $dir pipeline: ${!dir}"
    while read -r name lng lat h; do
        read -r olng olat oh <<<"$(run "${!dir}" "$lng" "$lat" "$h")"
        echo "    row(\"$name\", $lng, $lat, $h, $olng, $olat, $oh);"
    done <<'POINTS'
Paris 2.333333 48.833333 0
Brest -4.487 48.39 57
Athens 23.725 37.9722 100
Helsinki 24.9375 60.1694 12.5
Azores -25.6667 37.7417 0
Canaries -16.25 28.4667 2000
MidAtlantic -30 40 0
Equator -10.5 0 0
CapeTown 18.4239 -33.9253 10
Rio -43.2094 -22.9083 5
Sydney 151.2092 -33.8689 0
Falklands -57.85 -51.6833 -40
POINTS
done

# Geocentric positions of the Paris example before and after the similarity (helmertIntermediates).
CART="+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=cart +ellps=intl"
echo "    // ED50 geocentric: $(echo "2.3333333333333335 48.833333333333336 0 0" | cct -d 6 $CART)"
echo "    // WGS84 geocentric: $(echo "2.3333333333333335 48.833333333333336 0 0" | cct -d 6 $CART \
    +step +proj=helmert +x=-90.365 +y=-101.13 +z=-123.384 +rx=$RX +ry=$RY +rz=$RZ +s=1.994 +convention=position_vector)"
