/*
 * Registers a factory that makes an EmbeddedBackend per folder, and prepareForStart as the
 * sign-in's folder preparation.
 */
#include "hospitaldb/Install.h"
#include "hospitaldb/EmbeddedBackend.h"
#include "platform/db/ConnectionString.h"

namespace hospitaldb {

void install()
{
    db::setEmbeddedDatabases({
        [](const QString& folder) -> std::unique_ptr<db::Backend> { return std::make_unique<EmbeddedBackend>(folder); },
        &prepareForStart,
    });
}

} // namespace hospitaldb
