// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

class QApplication;

// Gives the application its identity (name, version, desktop id, icon) and its
// look, and leaves ending the program to the forms layer.
void setUpApplication(QApplication& app);
