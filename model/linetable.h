#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

// One row of the per-line settings; every field is text in a fixed form, and
// an empty text means "not set".
struct LineSettings
{
    QString Text;
    QString FontName;
    QString FontColor;
    QString FontBold;
    QString FontItalic;
    QString FontUnderline;
    QString FontStrikeout;
    QString Effect;
    QString Bai;

    bool operator==(const LineSettings&) const = default;
};

// The per-line settings, row r (from 1) for text line r. Rows never move and
// the table never shrinks. As an item model it is what the grid SGlinefont shows:
// row 0 and column 0 are the header cells.
class LineTable : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit LineTable(QObject* parent = nullptr);

    // Row r, from 1; rows never written read as empty.
    LineSettings row(int r) const;
    void setRow(int r, const LineSettings& settings);
    // Number of rows the table holds (rows beyond it are empty).
    int storedRows() const { return static_cast<int>(m_rows.size()); }
    // Rows shown by the grid: 1 to visibleRows.
    int visibleRows() const { return m_visibleRows; }
    void setVisibleRows(int rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // A row as kept: its text, and its other fields as places in m_values.
    // Rows mostly repeat the same few names and marks; a long text has a row
    // for each line.
    struct StoredRow
    {
        QString text;
        std::array<quint32, 8> fields{};
    };
    quint32 valueIndex(const QString& value);

    QVector<StoredRow> m_rows; // m_rows[0] is row 1
    QStringList m_values{QString()}; // every field text met, the empty one first
    QHash<QString, quint32> m_valueIndex{{QString(), 0}};
    int m_visibleRows = 1;
};
