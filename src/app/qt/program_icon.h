#pragma once

#include <QIcon>

namespace gandrola {

// The program's icon: a parcel tied with a ribbon, from data/gandrola.svg built into the program.
QIcon ProgramIcon();

}  // namespace gandrola
