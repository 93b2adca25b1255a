#pragma once

class Forms;

// Makes the game's six windows known to the forms layer by name.
void defineKlovoWindows(Forms& forms);
