#pragma once

class Canvas;

// Where a painting operation draws: on the printer page in printer pixels as
// they are, or on the preview box through ToPreviewX, ToPreviewY and ToPreview.
struct Target
{
    enum class Kind
    {
        Printer,
        Preview
    };
    Kind kind;
    Canvas& canvas;

    bool isPreview() const { return kind == Kind::Preview; }
};
