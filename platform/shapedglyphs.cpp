#include "platform/shapedglyphs.h"

#include "platform/harfbuzzface.h"

#include <QByteArray>
#include <QRawFont>
#include <hb-ot.h>
#include <hb.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The features HarfBuzz turns on by itself for horizontal left-to-right text
// of the default shaper (Latin, Greek, Cyrillic, Han, kana): the fractions'
// features only act around a fraction slash, which the callers leave out.
constexpr hb_tag_t defaultFeatures[] = {
    HB_TAG('a', 'b', 'v', 'm'), HB_TAG('b', 'l', 'w', 'm'), HB_TAG('c', 'c', 'm', 'p'),
    HB_TAG('l', 'o', 'c', 'l'), HB_TAG('m', 'a', 'r', 'k'), HB_TAG('m', 'k', 'm', 'k'),
    HB_TAG('r', 'l', 'i', 'g'), HB_TAG('c', 'a', 'l', 't'), HB_TAG('c', 'l', 'i', 'g'),
    HB_TAG('c', 'u', 'r', 's'), HB_TAG('d', 'i', 's', 't'), HB_TAG('l', 'i', 'g', 'a'),
    HB_TAG('r', 'c', 'l', 't'), HB_TAG('r', 'v', 'r', 'n'), HB_TAG('l', 't', 'r', 'a'),
    HB_TAG('l', 't', 'r', 'm'), HB_TAG('r', 'a', 'n', 'd'), HB_TAG('t', 'r', 'a', 'k'),
    HB_TAG('H', 'a', 'r', 'f'), HB_TAG('H', 'A', 'R', 'F'), HB_TAG('B', 'u', 'z', 'z'),
    HB_TAG('B', 'U', 'Z', 'Z'),
};

bool isApplied(hb_tag_t tag, bool kerning)
{
    if (kerning && tag == HB_TAG('k', 'e', 'r', 'n'))
        return true;
    for (const hb_tag_t t : defaultFeatures)
        if (t == tag)
            return true;
    return false;
}

// The lookups of the applied features and of the required ones, over every
// script and language system, with the feature variations of the default
// instance.
void appliedLookups(hb_face_t* face, hb_tag_t table, bool kerning, hb_set_t* lookups)
{
    unsigned variations = HB_OT_LAYOUT_NO_VARIATIONS_INDEX;
    hb_ot_layout_table_find_feature_variations(face, table, nullptr, 0, &variations);
    const auto addFeature = [&](unsigned feature) {
        for (const unsigned variation : {unsigned(HB_OT_LAYOUT_NO_VARIATIONS_INDEX), variations}) {
            unsigned count = hb_ot_layout_feature_with_variations_get_lookups(face, table, feature, variation,
                                                                              0, nullptr, nullptr);
            std::vector<unsigned> indexes(count);
            hb_ot_layout_feature_with_variations_get_lookups(face, table, feature, variation, 0, &count,
                                                             indexes.data());
            for (unsigned i = 0; i < count; ++i)
                hb_set_add(lookups, indexes[i]);
        }
    };
    const unsigned scripts = hb_ot_layout_table_get_script_tags(face, table, 0, nullptr, nullptr);
    for (unsigned s = 0; s < scripts; ++s) {
        const unsigned languages = hb_ot_layout_script_get_language_tags(face, table, s, 0, nullptr, nullptr);
        for (unsigned l = 0; l <= languages; ++l) {
            const unsigned language = l == languages ? unsigned(HB_OT_LAYOUT_DEFAULT_LANGUAGE_INDEX) : l;
            unsigned required = 0;
            if (hb_ot_layout_language_get_required_feature(face, table, s, language, &required, nullptr))
                addFeature(required);
            unsigned count
                = hb_ot_layout_language_get_feature_indexes(face, table, s, language, 0, nullptr, nullptr);
            std::vector<unsigned> features(count);
            hb_ot_layout_language_get_feature_indexes(face, table, s, language, 0, &count, features.data());
            for (unsigned i = 0; i < count; ++i) {
                hb_tag_t tag = 0;
                unsigned one = 1;
                hb_ot_layout_table_get_feature_tags(face, table, features[i], &one, &tag);
                if (one == 1 && isApplied(tag, kerning))
                    addFeature(features[i]);
            }
        }
    }
}

// Big-endian reads within a table; a read past its end clears ok.
struct TableReader
{
    const QByteArray& bytes;
    bool ok = true;
    quint32 u16(qint64 at)
    {
        if (at < 0 || at + 2 > bytes.size()) {
            ok = false;
            return 0;
        }
        return quint32(quint8(bytes[at])) << 8 | quint8(bytes[at + 1]);
    }
    quint32 u32(qint64 at) { return u16(at) << 16 | u16(at + 2); }
};

// The glyphs of a coverage table in coverage order.
std::vector<quint32> coverage(TableReader& r, qint64 at)
{
    std::vector<quint32> glyphs;
    const quint32 format = r.u16(at);
    const quint32 count = r.u16(at + 2);
    if (format == 1) {
        for (quint32 i = 0; i < count && r.ok; ++i)
            glyphs.push_back(r.u16(at + 4 + 2 * i));
    } else if (format == 2) {
        for (quint32 i = 0; i < count && r.ok; ++i) {
            const quint32 first = r.u16(at + 4 + 6 * i);
            const quint32 last = r.u16(at + 6 + 6 * i);
            for (quint32 g = first; g <= last && r.ok; ++g)
                glyphs.push_back(g);
        }
    } else {
        r.ok = false;
    }
    return glyphs;
}

// For a ligature substitution (format 1) at `at`: the glyph after the first
// of every ligature, or the first where a ligature has no further glyph.
void ligatureStarts(TableReader& r, qint64 at, std::vector<quint32>& out)
{
    if (r.u16(at) != 1) {
        r.ok = false;
        return;
    }
    const std::vector<quint32> firsts = coverage(r, at + r.u16(at + 2));
    const quint32 sets = r.u16(at + 4);
    for (quint32 i = 0; i < sets && i < firsts.size() && r.ok; ++i) {
        const qint64 set = at + r.u16(at + 6 + 2 * i);
        const quint32 ligatures = r.u16(set);
        for (quint32 j = 0; j < ligatures && r.ok; ++j) {
            const qint64 ligature = set + r.u16(set + 2 + 2 * j);
            const quint32 components = r.u16(ligature + 2);
            out.push_back(components <= 1 ? firsts[i] : r.u16(ligature + 4));
        }
    }
}

// The glyphs one substitution lookup needs in a text to act there when it is
// made of ligatures alone; nothing for any other kind of lookup.
std::optional<std::vector<quint32>> ligatureLookupStarts(const QByteArray& gsub, unsigned lookup)
{
    TableReader r{gsub};
    const qint64 list = r.u16(8);
    if (!r.ok || lookup >= r.u16(list))
        return std::nullopt;
    const qint64 at = list + r.u16(list + 2 + 2 * qint64(lookup));
    const quint32 type = r.u16(at);
    const quint32 subtables = r.u16(at + 4);
    std::vector<quint32> starts;
    for (quint32 i = 0; i < subtables && r.ok; ++i) {
        qint64 subtable = at + r.u16(at + 6 + 2 * i);
        quint32 subtableType = type;
        if (type == 7) {
            // An extension: the real subtable lies further on.
            if (r.u16(subtable) != 1)
                return std::nullopt;
            subtableType = r.u16(subtable + 2);
            subtable += r.u32(subtable + 4);
        }
        if (subtableType != 4)
            return std::nullopt;
        ligatureStarts(r, subtable, starts);
    }
    if (!r.ok)
        return std::nullopt;
    return starts;
}

} // namespace

ShapedGlyphs glyphsShapingMayChange(const QRawFont& raw, bool kerning)
{
    ShapedGlyphs shaped;
    if (!raw.isValid())
        return shaped;
    // Apple's tables: their state machines are not read here.
    for (const char* tag : {"morx", "mort", "kerx", "trak"})
        if (!raw.fontTable(tag).isEmpty())
            return shaped;
    if (kerning && !raw.fontTable("kern").isEmpty())
        return shaped;
    const std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> face(harfBuzzFace(raw), &hb_face_destroy);
    const unsigned glyphCount = hb_face_get_glyph_count(face.get());
    if (glyphCount == 0) {
        // A face without tables (Type 1): nothing to apply, unless kerning
        // is asked for, which the font engine may then give from elsewhere.
        shaped.others = kerning;
        return shaped;
    }
    std::vector<bool>& changed = shaped.changed;
    changed.assign(glyphCount, false);
    const std::unique_ptr<hb_set_t, decltype(&hb_set_destroy)> marked(hb_set_create(), &hb_set_destroy);
    hb_ot_layout_get_glyphs_in_class(face.get(), HB_OT_LAYOUT_GLYPH_CLASS_MARK, marked.get());
    const QByteArray gsub = raw.fontTable("GSUB");
    for (const hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
        const std::unique_ptr<hb_set_t, decltype(&hb_set_destroy)> lookups(hb_set_create(), &hb_set_destroy);
        appliedLookups(face.get(), table, kerning, lookups.get());
        hb_codepoint_t lookup = HB_SET_VALUE_INVALID;
        while (hb_set_next(lookups.get(), &lookup)) {
            if (table == HB_OT_TAG_GSUB) {
                if (const auto starts = ligatureLookupStarts(gsub, lookup)) {
                    for (const quint32 glyph : *starts)
                        hb_set_add(marked.get(), glyph);
                    continue;
                }
            }
            // Any other lookup may act on every glyph it takes in.
            const std::unique_ptr<hb_set_t, decltype(&hb_set_destroy)> input(hb_set_create(),
                                                                             &hb_set_destroy);
            hb_ot_layout_lookup_collect_glyphs(face.get(), table, lookup, nullptr, input.get(), nullptr,
                                               nullptr);
            hb_set_union(marked.get(), input.get());
        }
    }
    hb_codepoint_t glyph = HB_SET_VALUE_INVALID;
    while (hb_set_next(marked.get(), &glyph))
        if (glyph < glyphCount)
            changed[glyph] = true;
    return shaped;
}
