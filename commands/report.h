#pragma once

class Document;
class DesktopOpener;

// "作成(&M)": writes the settings report, every setting with what was measured
// on the current printer, to mivro.inf in the configuration folder.
void MmivroMakeClick(Document& doc);
// "表示(&H)": writes the report, then opens it in the desktop's text viewer.
void MmivroShowClick(Document& doc, DesktopOpener& opener);
