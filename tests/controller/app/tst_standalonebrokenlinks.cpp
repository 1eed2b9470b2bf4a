// The picture of a stand-alone controller's scene entry is one of the files
// a project refers to: when it has moved, "Broken links" lists it after the
// project is read, and the place chosen there is the entry's from then on.

#include "StandAloneDemoTestSupport.h"

#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "QtKvlBrokenLinkFixerDialog.h"
#include "QtKvlBrokenLinkFixerTable.h"
#include "QtKvlBrokenLinkFixerTableItem.h"
#include "QtKvlBrokenLinkFixerView.h"
#include "SavedFiles.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

using namespace newprojecttest;

class TestStandAloneBrokenLinks : public QObject, private StandAloneDemoWindow
{
    Q_OBJECT

private slots:
    void initTestCase() { startDemoHardware(QString(), QString()); }

    void cleanup() { endStandAloneCase(); }

    void cleanupTestCase() { endStandAloneDemo(); }

    // A stand-alone controller's scene entry showing a picture, the project
    // saved and read again once the picture has moved: "Broken links" lists
    // it, its Edit button and Ok point the entry at the picture's new place,
    // and the next save names it there.
    void standAlonePictureIsFixedInTheBrokenLinks()
    {
        startDemo();
        QVERIFY(window);
        QTemporaryDir dir;
        const QString picture = quartersPicture(dir.path());
        QVERIFY(!picture.isEmpty());
        const auto entryOfTheDemo = [this] {
            CSAConfig *config = standAlone->currentConfig();
            for (int d = 0; config && d < config->deviceCount(); ++d) {
                auto *controller = dynamic_cast<CSAControllerDevice *>(config->deviceAt(d));
                if (controller && controller->pageCount() > 0 && controller->pageAt(0)->sceneCount() > 0)
                    return controller->pageAt(0)->sceneAt(0);
            }
            return static_cast<CSAConfigScene *>(nullptr);
        };
        CSAConfigScene *entry = entryOfTheDemo();
        QVERIFY(entry);
        entry->setMediaPath(picture);
        const QString plain = dir.filePath(QStringLiteral("show.arc2"));
        QVERIFY(window->saveFile(plain));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("moved")));
        const QString moved = dir.filePath(QStringLiteral("moved/") + QFileInfo(picture).fileName());
        QVERIFY(QFile::rename(picture, moved));

        QStringList listed;
        QtKvlBrokenLinkFixerTableItem::setFileChooser(
            [&moved](const QString &, const QString &, const QString &) { return moved; });
        const auto chooserBack = qScopeGuard([] { QtKvlBrokenLinkFixerTableItem::setFileChooser(nullptr); });
        window->setBrokenLinkHandler([&listed](QtKvlBrokenLinkFixerDialog *dialog) {
            for (QtKvlBrokenLinkFixerTableItem *row : dialog->view()->table()->rows()) {
                listed << row->nameLabel()->text();
                QTest::mouseClick(row->editButton(), Qt::LeftButton);
            }
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            QVERIFY(buttons && buttons->button(QDialogButtonBox::Ok));
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QVERIFY(window->openFile(plain, false));
        QTRY_COMPARE(listed, QStringList{QFileInfo(picture).fileName()});
        window->setBrokenLinkHandler([](QtKvlBrokenLinkFixerDialog *) {});
        entry = entryOfTheDemo();
        QVERIFY(entry);
        QCOMPARE(entry->mediaPath(), moved);
        QVERIFY(window->isWindowModified());
        QVERIFY(window->saveFile(plain));
        QVERIFY(testsupport::fileBytes(plain).contains(moved.toUtf8()));
    }

};

int main(int argc, char **argv)
{
    return runNewProjectTest<TestStandAloneBrokenLinks>(argc, argv);
}

#include "tst_standalonebrokenlinks.moc"
