#pragma once

#include "packlist/package_list.h"
#include "state/pack_state.h"

namespace gandrola {

class Desktop;
class FileSystem;

// Opens the first selected entry (a relative one taken against StartDir) in the application the
// desktop associates with it; a file that is not there or a refusal shows the error message.
// With no entry selected it ends with the list's index error.
void OpenFirstSelected(const PackState& state, const PackageList& list, FileSystem& fs, Desktop& desktop);

}  // namespace gandrola
