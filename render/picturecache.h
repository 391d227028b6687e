#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QtGlobal>
#include <list>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

// Pictures kept by a key, so that a repaint whose lines have not changed
// draws them again without making them anew. Those used least recently are
// dropped first once the pictures hold more bytes than the budget; a picture
// larger than `largest` is not kept at all. Safe to use from any thread.
//
// A caller may keep a picture only from its second making on (see
// madeBefore): one made once and never again, as every line is when the
// size or the face changes, then costs neither memory nor the time of
// writing to memory that nothing else uses.
template <typename Value> class PictureCache
{
public:
    PictureCache(qsizetype budget, qsizetype largest)
        : m_budget(budget)
        , m_largest(largest)
    { }

    bool keeps(qsizetype bytes) const { return bytes <= m_largest; }

    std::optional<Value> find(const QByteArray& key)
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_index.constFind(key);
        if (found == m_index.cend())
            return std::nullopt;
        m_entries.splice(m_entries.begin(), m_entries, found.value());
        return found.value()->value;
    }

    void insert(const QByteArray& key, const Value& value, qsizetype bytes)
    {
        if (!keeps(bytes))
            return;
        const std::lock_guard lock(m_mutex);
        if (const auto found = m_index.constFind(key); found != m_index.cend()) {
            m_bytes -= found.value()->bytes;
            m_entries.erase(found.value());
            m_index.erase(found);
        }
        m_entries.push_front({key, value, bytes});
        m_index.insert(key, m_entries.begin());
        m_bytes += bytes;
        while (m_bytes > m_budget && !m_entries.empty()) {
            m_bytes -= m_entries.back().bytes;
            m_index.remove(m_entries.back().key);
            m_entries.pop_back();
        }
    }

    // Whether a picture of this key was made before and not kept; notes it
    // as made. Only the keys of the last few hundred pictures are noted.
    bool madeBefore(const QByteArray& key)
    {
        const std::lock_guard lock(m_mutex);
        if (m_made.remove(key))
            return true;
        if (m_made.size() >= MadeNoted)
            m_made.clear();
        m_made.insert(key);
        return false;
    }

    void clear()
    {
        const std::lock_guard lock(m_mutex);
        m_entries.clear();
        m_index.clear();
        m_made.clear();
        m_bytes = 0;
    }

private:
    struct Entry
    {
        QByteArray key;
        Value value;
        qsizetype bytes = 0;
    };

    static constexpr qsizetype MadeNoted = 512;

    std::mutex m_mutex;
    std::list<Entry> m_entries; // most recently used first
    QHash<QByteArray, typename std::list<Entry>::iterator> m_index;
    QSet<QByteArray> m_made;
    qsizetype m_bytes = 0;
    const qsizetype m_budget;
    const qsizetype m_largest;
};

// A cache key written field by field; the sizes of texts are written too, so
// that no two lists of fields give the same bytes.
class PictureKey
{
public:
    template <typename Number> PictureKey& operator<<(Number value)
    {
        static_assert(std::is_arithmetic_v<Number>);
        m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    PictureKey& operator<<(const QString& text)
    {
        *this << text.size();
        m_bytes.append(reinterpret_cast<const char*>(text.constData()),
                       text.size() * qsizetype(sizeof(QChar)));
        return *this;
    }
    PictureKey& operator<<(const char* text) { return *this << QString::fromLatin1(text); }

    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
