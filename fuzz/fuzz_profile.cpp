// libFuzzer target: the byte-level reader of sectioned key=value files and
// the value forms, without a document around them, so that many more inputs
// per second reach the parser. What a value reads as must come back from the
// writer unchanged.
#include "persist/profilereader.h"
#include "persist/profilevalues.h"
#include "persist/profilewriter.h"
#include "platform/textcodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const char* const sections[] = {"System", "Font", "Memo", "Line01", "LineFont", "Lfont01", "Colors", ""};
const char* const keys[] = {"Version", "Charset", "Name", "Color", "Count", "Line", "Rowcount", "ColorA", ""};

bool hasBlankEnds(const QByteArray& v)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    return !v.isEmpty() && (blank(v.front()) || blank(v.back()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ProfileReader reader(content);
    for (const char* section : sections) {
        for (const char* key : keys) {
            const std::optional<QByteArray> value = reader.value(section, key);
            if (!value)
                continue;
            if (value->size() > ProfileReader::MaxValueLength)
                std::abort();
            parseProfileInteger(*value);
            parseProfileColor(*value);
            TextCodec::decode(*value, TextEncoding::Cp932);
            TextCodec::decode(*value, TextEncoding::Utf8);

            // A value without blanks at its ends and without a pair of quotes
            // around it reads back as it was written (CR, LF and NUL are
            // written as blanks).
            const bool quoted = value->size() >= 2 && (value->front() == '"' || value->front() == '\'')
                && value->back() == value->front();
            if (!section[0] || !key[0] || quoted || hasBlankEnds(*value) || value->contains('\r')
                || value->contains('\n') || value->contains('\0'))
                continue;
            ProfileWriter writer;
            writer.setValue(section, key, *value);
            if (ProfileReader(writer.content()).value(section, key) != value)
                std::abort();
        }
    }
    return 0;
}
