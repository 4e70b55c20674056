#pragma once

#include <QIcon>

namespace gandrola {

// The program's icon: a parcel tied with string, drawn so that no image file is needed.
QIcon ProgramIcon();

}  // namespace gandrola
