/*
 * install() hands the connection layer a factory that makes an EmbeddedBackend for a folder,
 * together with prepareForStart.
 */
#include "platform/hospitaldb/Install.h"
#include "platform/db/ConnectionString.h"
#include "platform/hospitaldb/EmbeddedBackend.h"

namespace hospitaldb {

void install()
{
    db::setEmbeddedDatabases({
        [](const QString& folder) -> std::unique_ptr<db::Backend> { return std::make_unique<EmbeddedBackend>(folder); },
        &prepareForStart,
    });
}

} // namespace hospitaldb
