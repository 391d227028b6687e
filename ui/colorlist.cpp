/*
 * Paints the entries of a colour combo box, both in the drop-down and in the closed box. The
 * delegate and ColorList::paintEvent both go through ScolorDrawItem, which takes its colours from
 * ScolorEntryColors. An entry's row is its index into the standard colours, so the names given to
 * the constructor must be in that order.
 */
#include "ui/colorlist.h"

#include "model/colors.h"
#include "platform/canvas.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

constexpr int EntryHeight = 12;

ColorValue rgbOf(ColorValue value)
{
    // Drops the bits above the 24 colour bits, so that they cannot make equal colours compare as
    // different.
    return value & 0xFFFFFF;
}

} // namespace

ColorEntryPaint ScolorEntryColors(int index, bool selected, bool disabled, ColorValue boxText,
                                  ColorValue highlightText)
{
    ColorEntryPaint paint;
    paint.background = index >= 0 && index < StandardColors::Custom ? StandardColors::value(index) : 0xFFFFFF;
    paint.text = selected ? highlightText : boxText;
    if (!selected && rgbOf(paint.background) == rgbOf(paint.text))
        paint.text = 0xFFFFF - rgbOf(paint.text);
    // A selected entry thus shows its name in its own colour on the highlight text colour.
    if (selected)
        std::swap(paint.text, paint.background);
    // Setting the top bit of each channel makes it at least 0x80: 0x000000 becomes 0x808080. It
    // comes after the swap, so it acts on the background that is really drawn.
    if (disabled)
        paint.background = rgbOf(paint.background) | 0x808080;
    return paint;
}

void ScolorDrawItem(QPainter& painter, const QWidget& box, int index, const QString& text, const QRect& rect,
                    bool selected, bool disabled, bool focused)
{
    const QPalette& palette = box.palette();
    const ColorEntryPaint colors = ScolorEntryColors(index, selected, disabled, fromQColor(Qt::black),
                                                     fromQColor(palette.color(QPalette::HighlightedText)));
    painter.save();
    painter.fillRect(rect, toQColor(colors.background));
    painter.setPen(toQColor(colors.text));
    painter.setFont(box.font());
    painter.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.restore();
    if (focused) {
        QStyleOptionFocusRect focus;
        focus.initFrom(&box);
        focus.rect = rect;
        focus.backgroundColor = toQColor(colors.background);
        box.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, &box);
    }
}

void ColorListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    // The fallback is the delegate's parent, which ColorList sets to itself.
    const QWidget* widget = option.widget ? option.widget : qobject_cast<const QWidget*>(parent());
    if (!widget)
        return;
    ScolorDrawItem(*painter, *widget, index.row(), index.data().toString(), option.rect,
                   option.state.testFlag(QStyle::State_Selected),
                   !option.state.testFlag(QStyle::State_Enabled),
                   option.state.testFlag(QStyle::State_HasFocus));
}

QSize ColorListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The height is at least 12 and grows with the font: a font 15 high gives 15.
    size.setHeight(qMax(EntryHeight, option.fontMetrics.height()));
    return size;
}

ColorList::ColorList(const QStringList& names, QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    addItems(names);
    setItemDelegate(new ColorListDelegate(this));
    // All sixteen entries at once, as a short list would show them.
    setMaxVisibleItems(static_cast<int>(names.size()));
}

void ColorList::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style gets no text to draw; the name is painted below, over the edit field.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field
        = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Focus is passed as the selection, so a focused box shows swapped colours and no focus
    // rectangle.
    if (currentIndex() >= 0)
        ScolorDrawItem(painter, *this, currentIndex(), currentText(), field, hasFocus(), !isEnabled(), false);
}
