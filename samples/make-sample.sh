#!/bin/sh
# Draws the sample picture beispiel.jpg (our own drawing, made with ImageMagick).
set -eu
cd "$(dirname "$0")"
convert -size 800x600 gradient:'#1e3c72-#f7b267' \
    -fill '#ffe066' -draw 'circle 600,170 600,100' \
    -fill '#2d6a4f' -draw 'ellipse 200,640 420,220 180,360' \
    -fill '#40916c' -draw 'ellipse 650,660 380,200 180,360' \
    -fill '#1b4332' -draw 'polygon 90,600 150,420 210,600' \
    -fill '#1b4332' -draw 'polygon 240,600 300,380 360,600' \
    -fill white -font DejaVu-Sans-Bold -pointsize 64 -annotate +40+110 'BILDAX' \
    -quality 90 beispiel.jpg
