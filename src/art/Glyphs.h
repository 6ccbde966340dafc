// Inside the art module: the white symbols drawn on buttons and icons (pause, info, speaker ...),
// each in a box of `size` UI units centred on (cx, cy). They fill or stroke in the current source.
#pragma once

#include <cairo.h>

namespace art::glyph {

enum class Kind {
    Pause, Info, Back, Close, Share, Play, Edit, Plus, Minus, Smile, Star, Question, Home, Replay,
    SpeakerOn, SpeakerOff, NoteOn, NoteOff, Picture, Check, Backspace, Video, Wifi, Gear,
    Shapes,  // the four colour shape marks in a square
    Dice     // a die showing five
};

// Draws the glyph with the current source colour.
void Draw(cairo_t* cr, Kind kind, double cx, double cy, double size);

}  // namespace art::glyph
