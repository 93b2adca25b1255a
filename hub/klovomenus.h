#pragma once

class Form;

// The menu bar that the main window and the three game windows share.
void addKlovoMenus(Form& window);
