#pragma once

// The effect of one line of text.
enum class TextEffect
{
    None = 0,
    Shadow = 1, // "影付き"
    Outline = 2, // "白抜き"
};

// The effect of a radio group index: 1 shadow, 2 outline, anything else none.
inline TextEffect TextEffectOf(int index)
{
    if (index == 1)
        return TextEffect::Shadow;
    if (index == 2)
        return TextEffect::Outline;
    return TextEffect::None;
}
