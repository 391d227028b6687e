/*
 * Stores the per-line settings and serves them to the grid as an item model. Each row keeps its
 * own text, while its other fields are indexes into one shared list of strings, which setRow
 * extends and row reads back. How many rows are stored and how many the grid sees are separate
 * matters.
 */
#include "model/linetable.h"

LineTable::LineTable(QObject* parent)
    : QAbstractTableModel(parent)
{ }

namespace {

// The fields of a row other than its text, in the order they are kept.
constexpr std::array<QString LineSettings::*, 8> keptFields = {
    &LineSettings::FontName,   &LineSettings::FontColor,     &LineSettings::FontBold,
    &LineSettings::FontItalic, &LineSettings::FontUnderline, &LineSettings::FontStrikeout,
    &LineSettings::Effect,     &LineSettings::Bai,
};

} // namespace

LineSettings LineTable::row(int r) const
{
    if (r < 1 || r > m_rows.size())
        return {};
    const StoredRow& stored = m_rows[r - 1];
    LineSettings settings;
    settings.Text = stored.text;
    // Rows created only by a resize have index 0 in each field, and that is the empty string, so
    // they read as not set.
    for (size_t i = 0; i < keptFields.size(); ++i)
        settings.*keptFields[i] = m_values[stored.fields[i]];
    return settings;
}

quint32 LineTable::valueIndex(const QString& value)
{
    const auto found = m_valueIndex.constFind(value);
    if (found != m_valueIndex.constEnd())
        return *found;
    // The size before the append is the new value's place. Entries are never removed, so the
    // indexes held by stored rows stay valid.
    const auto index = static_cast<quint32>(m_values.size());
    m_values.append(value);
    m_valueIndex.insert(value, index);
    return index;
}

void LineTable::setRow(int r, const LineSettings& settings)
{
    if (r < 1)
        return;
    // Writing row 5 into a table of 2 rows also creates the empty rows 3 and 4.
    if (r > m_rows.size())
        m_rows.resize(r);
    StoredRow& stored = m_rows[r - 1];
    stored.text = settings.Text;
    for (size_t i = 0; i < keptFields.size(); ++i)
        stored.fields[i] = valueIndex(settings.*keptFields[i]);
    // Model row 0 is the header, so table row r is model row r without a shift.
    if (r <= m_visibleRows)
        Q_EMIT dataChanged(index(r, 0), index(r, columnCount() - 1));
}

void LineTable::setVisibleRows(int rows)
{
    rows = std::max(rows, 1);
    if (rows == m_visibleRows)
        return;
    // The rows shown are filled next, one by one: room for them at once.
    if (rows > m_rows.size())
        m_rows.reserve(rows);
    // rowCount depends on m_visibleRows, so the change must happen between these two calls. Stored
    // rows that are no longer shown keep their contents.
    beginResetModel();
    m_visibleRows = rows;
    endResetModel();
}

int LineTable::rowCount(const QModelIndex& parent) const
{
    // A flat table has no child rows; the 1 is the header row.
    return parent.isValid() ? 0 : 1 + m_visibleRows;
}

int LineTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 9;
}

QVariant LineTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    static const QStringList headers = {
        QStringLiteral("<全選択>"), QStringLiteral("ﾌｫﾝﾄ"), QStringLiteral("色"),
        QStringLiteral("太字"),     QStringLiteral("斜体"), QStringLiteral("下線"),
        QStringLiteral("取消線"),   QStringLiteral("効果"), QStringLiteral("横方向"),
    };
    if (index.row() == 0)
        return headers.value(index.column());
    const LineSettings s = row(index.row());
    switch (index.column()) {
    case 0:
        return s.Text;
    case 1:
        return s.FontName;
    case 2:
        return s.FontColor;
    case 3:
        return s.FontBold;
    case 4:
        return s.FontItalic;
    case 5:
        return s.FontUnderline;
    case 6:
        return s.FontStrikeout;
    case 7:
        return s.Effect;
    case 8:
        return s.Bai;
    }
    return {};
}
