#pragma once
#include "platform/db/Forward.h"

namespace hospitaldb {

// The demo department's patients: master rows, admissions, out-patient and cash registrations.
void seedDemoPatients(db::Connection& c);

} // namespace hospitaldb
