// Project archives (the scrambled zip of a project and its media) as the
// program opens them: the archive is staged, checked and unpacked into the
// folders of the run.

#include "FuzzShowSupport.h"

#include "CRessourceManager.h"

namespace {

// Gives one archive of the project alone and one with media. An export or open that fails just
// adds no seed, so the list can be shorter or empty.
QList<QByteArray> archiveSeeds()
{
    QList<QByteArray> seeds;
    CRessourceManager *manager = CRessourceManager::instance();
    const QString root = trovafuzz::scratchFolder().path();
    const QString project = trovafuzz::scratchFile(QStringLiteral("Seed.kvl2"),
                                                   "<?xml version=\"1.0\"?><SHWFILE><PATCH NBFIXTURE=\"0\"/></SHWFILE>");
    const QString audio = trovafuzz::scratchFile(QStringLiteral("Intro.wav"), QByteArray(256, 'a'));
    const QString picture = trovafuzz::scratchFile(QStringLiteral("Logo.png"), QByteArray(64, 'p'));
    const QString archive = root + QStringLiteral("/Seed.kvla");
    if (manager->exportArchive(project, archive)) {
        QFile file(archive);
        if (file.open(QIODevice::ReadOnly))
            seeds << file.readAll();
    }
    // Both exports use the same path, so the first archive had to be read into memory before this
    // point.
    manager->addRessource(CRessourceManager::Audios, audio);
    manager->addRessource(CRessourceManager::Other, picture);
    if (manager->exportArchive(project, archive)) {
        QFile file(archive);
        if (file.open(QIODevice::ReadOnly))
            seeds << file.readAll();
    }
    // The manager is a shared instance; the media are taken out again so that they do not stay
    // registered after the seeds are made.
    manager->removeRessource(CRessourceManager::Audios, audio);
    manager->removeRessource(CRessourceManager::Other, picture);
    return seeds;
}

} // namespace

// The show set-up comes first because the seeds need its scratch folder. With a seed folder set,
// the call below does not return and no fuzzing starts.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    trovafuzz::initialiseShow(argc, argv);
    CRessourceManager::instance()->setTempFolderName(QStringLiteral("TrovaFuzz/projects"));
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("archive", trovafuzz::seedsOf(archiveSeeds()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4 * 1024 * 1024)
        return trovafuzz::PassedOver;
    CRessourceManager *manager = CRessourceManager::instance();
    const QString archive = trovafuzz::scratchFile(QStringLiteral("Input.kvla"), trovafuzz::bytesOf(data, size));
    // The results of loading and extracting are ignored, since refusing an archive is a normal
    // outcome; only a fault inside these calls counts as a finding.
    manager->loadArchive(archive);
    manager->clearTempFolder();
    const QString folder = trovafuzz::scratchFolder().path() + QStringLiteral("/extracted");
    manager->extractArchive(archive, folder);
    // Removes what was unpacked, so the next input does not meet files left by this one.
    QDir(folder).removeRecursively();
    return 0;
}
