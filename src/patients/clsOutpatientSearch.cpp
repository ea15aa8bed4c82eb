#include "patients/clsOutpatientSearch.h"

bool clsOutpatientSearch::ValidatePatient(QString&)
{
    return false;
}
