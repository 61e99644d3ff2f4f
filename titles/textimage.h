// A text rendered into a picture: a title line or a result counter.
#pragma once

#include <cstdint>
#include <string>

struct TextImage {
    std::int32_t InkWidthAt12Pt = 0;  // ink width of a title line at 12 points
    std::int32_t InkLeft = 0;         // first and last columns holding ink
    std::int32_t InkRight = 0;
    std::int32_t OffsetX = 0;         // the line's x that lands on block column 0
    std::int32_t InkWidth = 0;
    std::int32_t MaxInkWidth = 0;
    std::int32_t InkTop = 0;          // first and last rows holding ink
    std::int32_t InkBottom = 0;
    std::int32_t MaxInkHeight = 0;
    std::int32_t InkHeight = 0;
    std::int32_t Top = 0;             // the line's y that lands on block row 0
    std::int32_t Width = 0, Height = 0, PixelCount = 0, ByteCount = 0;
    float FontSize = 0.0f;
    std::int32_t Dirty = 0, TextChanged = 0, TextLength = 0;
    std::u16string Text;
};
