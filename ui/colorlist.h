#pragma once

#include "platform/colorvalue.h"

#include <QComboBox>
#include <QStyledItemDelegate>

// The colours one entry of an owner-drawn colour list is drawn in.
struct ColorEntryPaint
{
    ColorValue background;
    ColorValue text;
};

// ScolorDrawItem's rule: the entry's standard colour behind its name (white
// for "その他" and for no entry), the box's text colour or, when selected, the
// highlight text colour; a black entry gets light text (0xFFFFF minus the text
// colour, five hex digits as the rule has it); a selected entry swaps text and
// background; a disabled one lightens its background.
ColorEntryPaint ScolorEntryColors(int index, bool selected, bool disabled, ColorValue boxText,
                                  ColorValue highlightText);

// Draws the entries of a colour list's drop-down by that rule.
class ColorListDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// An owner-drawn drop-down colour list without an edit field (Scolor,
// CBfontshadow1, pencolor, brushcolor, BGcolor, LBlinefontcolor): the closed
// box shows its entry drawn as in the list.
class ColorList : public QComboBox
{
    Q_OBJECT
public:
    explicit ColorList(const QStringList& names, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Draws entry index (text) of a colour list into rect (ScolorDrawItem).
void ScolorDrawItem(QPainter& painter, const QWidget& box, int index, const QString& text, const QRect& rect,
                    bool selected, bool disabled, bool focused);
