#pragma once

class Dialogs;
class DesktopAssociation;

// "mvfﾌｧｲﾙの関連付け(&K)": asks, makes the program the desktop's handler of
// settings files, and tells that it did or what failed.
void MmvfKanrenClick(Dialogs& dialogs, const DesktopAssociation& association);
