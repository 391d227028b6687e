#pragma once

#include "model/pagemetrics.h"
#include "model/tilesettings.h"
#include "platform/colorvalue.h"
#include "platform/fontstyle.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class Printer;
class QImage;

// Every question and message the program puts to the user goes through this
// interface: the window answers with real dialogs, the tests with scripted
// answers.
class Dialogs
{
public:
    enum class Kind
    {
        Warning,
        Error,
        Information,
        Confirmation
    }; // "警告", "ｴﾗｰ", "情報", "確認"
    enum class Button
    {
        Yes = 0x1,
        No = 0x2,
        Ok = 0x4,
        Cancel = 0x8
    };

    virtual ~Dialogs() = default;

    // A modal message box; returns the button chosen (Cancel when closed).
    virtual Button message(Kind kind, const QString& text, int buttons) = 0;

    struct FileRequest
    {
        QString title;
        QString filter; // "名前 (*.mvf);;…" in Qt's form
        QString defaultSuffix; // without the dot
        QString fileName; // the name to start from
        QString directory;
        int filterIndex = 1; // the entry of the filter shown first, from 1
    };
    // The open and save dialogs; an empty result means cancelled.
    virtual QString openFileName(const FileRequest& request) = 0;
    virtual QString saveFileName(const FileRequest& request) = 0;

    // The colour dialog: opens on initial with the 16 custom colours, as the
    // settings file's slot texts (hexadecimal digits of a colour, "FFFFFFFF"
    // for a slot held without one, nothing for a slot not held); the dialog
    // may fill or change them. Returns the colour chosen, nothing when cancelled.
    using CustomColorSlots = std::array<std::optional<QString>, 16>;
    virtual std::optional<ColorValue> chooseColor(ColorValue /*initial*/, CustomColorSlots& /*slots*/)
    {
        return std::nullopt;
    }

    // The font dialog: a face of faces (scalable ones), its style, colour and
    // size. Returns the font chosen, nothing when cancelled.
    struct FontRequest
    {
        QString name;
        FontStyles style;
        ColorValue color = 0;
        int size = 24;
        QStringList faces;
    };
    struct FontChoice
    {
        QString name;
        FontStyles style;
        ColorValue color = 0;
        int size = 24;
    };
    virtual std::optional<FontChoice> chooseFont(const FontRequest& /*request*/) { return std::nullopt; }

    // The printer setup dialog, opened on the current printer: its printer,
    // paper and orientation. On OK the printer takes what was chosen and the
    // answer is true; Cancel changes nothing.
    virtual bool setUpPrinter(Printer& /*printer*/) { return false; }

    // A plain message box titled as given, with an OK button (the version
    // message of the window's background).
    virtual void showNotice(const QString& /*title*/, const QString& /*text*/) { }

    // The input box: the text entered on OK, `initial` on Cancel.
    virtual QString inputText(const QString& /*title*/, const QString& /*prompt*/, const QString& initial)
    {
        return initial;
    }

    // The tiling dialog ("分割印刷"), starting from `initial`, its preview of
    // the tiling drawn for the printer's `page` over the sign as `sheet`
    // draws it for a tiling (the longer side of the given number of pixels):
    // the tiling chosen on OK, nullopt on Cancel.
    using TileSheetPainter = std::function<QImage(const TileSettings& tiles, int longSide)>;
    virtual std::optional<TileSettings> tileSettings(const TileSettings& /*initial*/,
                                                     const PageMetrics& /*page*/,
                                                     const TileSheetPainter& /*sheet*/)
    {
        return std::nullopt;
    }
    // The list dialog ("一覧から印刷") after the list was read: `pages` pages
    // from the file `list`. Print on the current printer, write a PDF, or Cancel.
    enum class ListChoice
    {
        Cancel,
        Print,
        Pdf,
    };
    virtual ListChoice signListChoice(const QString& /*list*/, int /*pages*/) { return ListChoice::Cancel; }

    // The wait cursor.
    virtual void setBusy(bool /*busy*/) { }
    // Pending window events get their turn (Cancel buttons during long loops).
    virtual void processEvents() { }
    // Long work on the document (reading a long file) lets the window repaint
    // now and then; what the user does waits until the work is done.
    virtual void keepPainted() { }
};

inline int operator|(Dialogs::Button a, Dialogs::Button b)
{
    return static_cast<int>(a) | static_cast<int>(b);
}
