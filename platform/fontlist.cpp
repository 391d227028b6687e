#include "platform/fontlist.h"

#include <QFont>
#include <QSet>
#include <algorithm>
#include <fontconfig/fontconfig.h>
#include <memory>

const QList<FaceSubstitution>& faceSubstitutions()
{
    static const QList<FaceSubstitution> list{
        {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")},
    };
    return list;
}

void installFontSubstitutions()
{
    for (const FaceSubstitution& s : faceSubstitutions()) {
        if (!QFont::substitutes(s.windowsName).contains(s.standIn))
            QFont::insertSubstitution(s.windowsName, s.standIn);
    }
}

namespace {

bool familyInstalled(const QString& family)
{
    if (!FcConfigGetCurrent() && !FcInit())
        return false;
    const QByteArray name = family.toUtf8();
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, name.constData(), nullptr), FcPatternDestroy);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(FcObjectSetBuild(FC_FAMILY, nullptr),
                                                                        FcObjectSetDestroy);
    // FcFontList returns only fonts that match the pattern, so a missing family gives an empty
    // set; FcFontMatch would answer with the nearest other font.
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()), FcFontSetDestroy);
    return fonts && fonts->nfont > 0;
}

} // namespace

QString installedFamily(const QString& face)
{
    // Which stand-ins are installed is asked once per process.
    static const QList<bool> installed = [] {
        QList<bool> list;
        for (const FaceSubstitution& s : faceSubstitutions())
            list.append(familyInstalled(s.standIn));
        return list;
    }();
    const QList<FaceSubstitution>& substitutions = faceSubstitutions();
    // The flags in installed were filled in the table's order, so one index serves both lists.
    for (qsizetype i = 0; i < substitutions.size(); ++i) {
        // Qt compares family names without regard to case.
        if (installed[i] && face.compare(substitutions[i].windowsName, Qt::CaseInsensitive) == 0)
            return substitutions[i].standIn;
    }
    return face;
}

bool fontNameLess(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    // The tie-break makes the order total: "Arial" and "arial" are equal without case, and code
    // units then put "Arial" first.
    return c != 0 ? c < 0 : a < b;
}

namespace {

struct ScalableFamily
{
    QString name;
    bool japanese = false;
};

// The English family names of a pattern (its first name where none is English).
QStringList familyNames(FcPattern* pattern)
{
    FcChar8* value = nullptr;
    FcChar8* lang = nullptr;
    QStringList names;
    QString first;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(value));
        if (i == 0)
            first = name;
        // Entry i of FC_FAMILYLANG is the language of entry i of FC_FAMILY, so both are read with
        // the same index.
        if (FcPatternGetString(pattern, FC_FAMILYLANG, i, &lang) == FcResultMatch
            && qstrcmp(reinterpret_cast<const char*>(lang), "en") == 0)
            names.append(name);
    }
    if (names.isEmpty() && !first.isEmpty())
        names.append(first);
    return names;
}

QList<ScalableFamily> scalableFamilies()
{
    QList<ScalableFamily> result;
    FcConfig* config = FcConfigGetCurrent();
    if (!config && !FcInit())
        return result;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // The returned patterns hold just the properties named here, so whatever the loop below reads
    // must be listed.
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_LANG, nullptr), FcObjectSetDestroy);
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()), FcFontSetDestroy);
    if (!fonts)
        return result;
    QHash<QString, qsizetype> index;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcLangSet* langs = nullptr;
        // The language set still belongs to the pattern and must not be freed here.
        const bool japanese = FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch
            && FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
        // One entry per family; a family covers Japanese when any of its faces does.
        for (const QString& name : familyNames(font)) {
            // The index holds positions rather than pointers, because appending to the result can
            // move its entries.
            const auto it = index.constFind(name);
            if (it == index.constEnd()) {
                index.insert(name, result.size());
                result.append({name, japanese});
            } else if (japanese) {
                result[*it].japanese = true;
            }
        }
    }
    return result;
}

// With IPAGothic installed and covering Japanese, the list gets "IPAGothic", "@IPAGothic", "ＭＳ
// ゴシック" and "@ＭＳ ゴシック".
QStringList buildFontList()
{
    const QList<ScalableFamily> families = scalableFamilies();
    QStringList names;
    QSet<QString> japaneseStandIns;
    for (const ScalableFamily& f : families) {
        names.append(f.name);
        if (f.japanese) {
            names.append(QLatin1Char('@') + f.name);
            japaneseStandIns.insert(f.name);
        }
    }
    for (const FaceSubstitution& s : faceSubstitutions()) {
        const bool installed = std::any_of(families.begin(), families.end(),
                                           [&](const ScalableFamily& f) { return f.name == s.standIn; });
        if (!installed)
            continue;
        names.append(s.windowsName);
        if (japaneseStandIns.contains(s.standIn))
            names.append(QLatin1Char('@') + s.windowsName);
    }
    // A Windows face name may already be there as a family of its own.
    names.removeDuplicates();
    std::sort(names.begin(), names.end(), fontNameLess);
    return names;
}

} // namespace

QStringList printerFontList()
{
    static const QStringList list = buildFontList();
    return list;
}
