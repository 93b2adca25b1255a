// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

class QApplication;

// Alt+F and Alt+H open their menus with a screen reader running. Qt's AT-SPI
// bridge holds every key back for the reader and hands it on after the reader's
// answer (or a time-out): the mnemonic has opened the menu by then, and the Alt
// release that arrives late closes it again. Alt and the keys pressed with it go
// straight on; the reader hears every other key as before. Nothing is installed
// until assistive technology is on.
void keepMenuKeysInOrder(QApplication& app);
