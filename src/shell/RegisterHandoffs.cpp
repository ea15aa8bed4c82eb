#include "shell/RegisterHandoffs.h"
#include "datasheet/DatasheetHandoffs.h"
#include "packages/PackagesHandoffs.h"
#include "patients/PatientsHandoffs.h"
#include "receivables/ReceivablesHandoffs.h"
#include "requests/RequestsHandoffs.h"
#include "platform/db/SqlLog.h"

namespace shell {

namespace {

// The windows' library is the program's code: what it sends is logged as the program's, on a
// test's connection too.
const db::sqllog::ProgramCode windowsLibrary(reinterpret_cast<const void*>(&registerHandoffs));

} // namespace

void registerHandoffs()
{
    patients::registerHandoffs();      // findOutpatient
    packages::registerHandoffs();      // the package pickers and loaders, the package breakdown
    receivables::registerHandoffs();   // openReceivableEntryList
    datasheet::registerHandoffs();     // openDatasheet, datasheetAdmissionNumber
    requests::registerHandoffs();      // the pharmacy, supply and exam requests
}

} // namespace shell
