// gedconv identify: what each file, folder or Arbolix set that a user
// points at holds.
#pragma once

#include <string>
#include <vector>

#include "gedconv/identification.h"

namespace gedconv {

// Identifies what each of `paths` (the host's own paths) holds, in order.
// A file is identified on its own; a folder is searched through with its
// sub-folders (links to folders inside it are not followed): the four
// files of an Arbolix set (PERSFILE, MARRFILE, MINDEX and PCINDEX, in any
// case) found in one folder give one result, its path the folder's, ahead
// of the folder's other files, which give one result each, in name order,
// each sub-folder's results in its place. A path that names nothing, or a
// file that cannot be read, gives kUnknown with the reason.
std::vector<Identification> identifyPaths(const std::vector<std::string>& paths);

}  // namespace gedconv
