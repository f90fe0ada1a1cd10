// What the steps of one ARBGED conversion share: the screen, the working
// tables and the GEDCOM writer. Each step takes the run first and then the
// file it reads.
#pragma once

#include "arbged/arbolix_tables.h"
#include "common/dialogue.h"
#include "common/gedcom_writer.h"

namespace gedconv {

// Everything referred to must outlive the run; the flow owns it all.
struct ArbolixRun {
  Dialogue& dialogue;
  ArbolixTables& tables;
  GedcomWriter& writer;
};

}  // namespace gedconv
