// File > Backup Database onto a file in a folder the keeper fills with many
// files of their own (50,000), beside the same backup into an empty folder,
// in the same run: what the clean-up of earlier backups' leftovers costs.
#include "BenchSupport.h"
#include "core/Backup.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kKeepersFiles = 50000;

void backUp(benchmark::State& state, const QTemporaryDir& folder)
{
    bench::NewDatabase db;
    const QString target = folder.filePath(QStringLiteral("weekly.bak"));
    for (auto _ : state) {
        const BackupCopy copy = copyDatabaseTo(db.ctx, target);
        if (!copy.ok) {
            state.SkipWithError(qPrintable(copy.error));
            break;
        }
    }
}

void BM_BackupIntoAFolderOfManyFiles(benchmark::State& state)
{
    static QTemporaryDir folder;
    static const bool filled = [] {
        for (int i = 0; i < kKeepersFiles; ++i) {
            QFile file(folder.filePath(QStringLiteral("photo%1.jpg").arg(i, 5, 10, QLatin1Char('0'))));
            if (!file.open(QIODevice::WriteOnly))
                return false;
        }
        return true;
    }();
    if (!filled) {
        state.SkipWithError("the folder could not be filled");
        return;
    }
    backUp(state, folder);
}
BENCHMARK(BM_BackupIntoAFolderOfManyFiles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BackupIntoAnEmptyFolder(benchmark::State& state)
{
    static QTemporaryDir folder;
    backUp(state, folder);
}
BENCHMARK(BM_BackupIntoAnEmptyFolder)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
