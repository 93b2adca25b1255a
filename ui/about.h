#pragma once

#include "ui/form.h"

// Who made the game and where to send comments. Holds no state.
class About : public Form
{
    Q_OBJECT

public:
    explicit About(Forms& forms);
};
