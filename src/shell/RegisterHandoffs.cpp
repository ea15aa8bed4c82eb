#include "shell/RegisterHandoffs.h"
#include "datasheet/DatasheetHandoffs.h"
#include "packages/PackagesHandoffs.h"
#include "patients/PatientsHandoffs.h"
#include "receivables/ReceivablesHandoffs.h"
#include "requests/RequestsHandoffs.h"

namespace shell {

void registerHandoffs()
{
    patients::registerHandoffs();      // findOutpatient
    packages::registerHandoffs();      // the package pickers and loaders, the package breakdown
    receivables::registerHandoffs();   // openReceivableEntryList
    datasheet::registerHandoffs();     // openDatasheet, datasheetAdmissionNumber
    requests::registerHandoffs();      // the pharmacy, supply and exam requests
}

} // namespace shell
