// The profile finder: the local library as a tree (brands, folders,
// profiles, modes; the program's own folders, icon folders and links left
// out), the token search, modes on selection, the dialog's result, imports
// (new, same name refused, onto itself, not a profile), loads refused while
// one runs, the online editor's address and "FXLFixture" drops.

#include <QDir>
#include <QLabel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTcpServer>
#include <QtTest>

#include "PatchTestSupport.h"

#include "../../services/LoopbackHttpServer.h"

#include "CFXLMode.h"
#include "CFXLProfileFile.h"
#include "QtCloudHelper.h"
#include "QtKvlGoogleGateway.h"
#include "QBusyIndicator.h"
#include "QControlSearchBox.h"
#include "QDialogMessage.h"
#include "QImageButton.h"
#include "QSortFixtureProxyModel.h"
#include "QtFXLBuilder.h"
#include "QtKvlProfileFinderDialog.h"
#include "QtKvlProfileFinderList.h"
#include "QtKvlProfileFinderWidget.h"
#include "NextModal.h"

namespace {

// Writes a profile of one dimmer channel per mode, in modes modes.
bool profileFinderWrite(const QString &relative, int modes)
{
    // dimmerProfile() hands over a profile that already has one mode, so the loop starts at 1 and
    // adds only the rest: for modes = 10 it appends nine with the indexes 1 to 9.
    std::unique_ptr<CFXLFixture> profile(ShowTest::dimmerProfile(relative, 1));
    for (int i = 1; i < modes; ++i) {
        CFXLMode *mode = QtFXL::builder()->createMode(profile->modes.first());
        // The index is the mode's zero-based place in the list and has to follow the append order.
        // The qint8 holds values up to 127.
        mode->index = qint8(i);
        mode->setFixture(profile.get());
        profile->modes.append(mode);
    }
    // The relative path is not joined with a library folder here; saveFile() places it in the
    // current library, so a TempLibrary must exist before this runs. import() hands the same
    // method an absolute path instead.
    return profile->saveFile(relative);
}

// The library the tests list:
//   Acme_Lights/Spot 300-Zoom_2.fxl2    one mode
//   Acme_Lights/Wash/wash ten.fxl2      ten modes
//   Acme_Lights/icon/hidden.fxl2, Icon/hidden.fxl2
//   _user/, _cloud/, _temp/ with a profile each, _imported/old.fxl2
//   Linked -> Acme_Lights (a link)
bool profileFinderLibrary(const ShowTest::TempLibrary &library)
{
    // The && chain stops at the first file that cannot be written, and the caller's QVERIFY then
    // ends the test before a half-filled library is listed.
    bool ok = profileFinderWrite(QStringLiteral("Acme_Lights/Spot 300-Zoom_2.fxl2"), 1)
              && profileFinderWrite(QStringLiteral("Acme_Lights/Wash/wash ten.fxl2"), 10)
              && profileFinderWrite(QStringLiteral("Acme_Lights/icon/hidden.fxl2"), 1)
              && profileFinderWrite(QStringLiteral("Icon/hidden.fxl2"), 1)
              && profileFinderWrite(QStringLiteral("_user/user.fxl2"), 1)
              && profileFinderWrite(QStringLiteral("_cloud/cloud.fxl2"), 1)
              && profileFinderWrite(QStringLiteral("_temp/temp.fxl2"), 1)
              && profileFinderWrite(QStringLiteral("_imported/old.fxl2"), 1);
    // The link points back to a folder of the same library. A list that followed it would show
    // both Acme_Lights profiles a second time under another brand.
    return ok && QFile::link(library.path() + QStringLiteral("Acme_Lights"), library.path() + QStringLiteral("Linked"));
}

// The shown tree as indented lines (two spaces a level), in view order.
QStringList profileFinderTree(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex(),
                              const QString &indent = QString())
{
    QStringList lines;
    // A list without a model gives no lines. The signed-out cloud source is in that state, see
    // userCloudList().
    if (!model)
        return lines;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        lines << indent + index.data().toString();
        // Children come directly after their parent and one indent deeper, so comparing the lines
        // checks order and nesting together: a mode of "wash ten" would show with six spaces.
        lines += profileFinderTree(model, index, indent + QStringLiteral("  "));
    }
    return lines;
}

// Searches depth first, a row before its children and these before its next sibling, and returns
// the first exact, case-sensitive match. With the same text in two branches the upper one wins.
// The model must not be null, unlike in profileFinderTree().
QModelIndex profileFinderFind(const QAbstractItemModel *model, const QString &text,
                              const QModelIndex &parent = QModelIndex())
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString() == text)
            return index;
        const QModelIndex below = profileFinderFind(model, text, index);
        // An invalid index only means that this branch has no match; the loop then goes on with
        // the next sibling.
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

void profileFinderSelect(QtKvlProfileFinderList *list, const QString &text)
{
    // The row is looked up anew on each call, as a search or a reload can change the rows and
    // leave an older index pointing nowhere.
    const QModelIndex index = profileFinderFind(list->model(), text);
    // A failed QVERIFY2 returns from this helper only. The test is marked as failed, but the
    // calling slot goes on with its old selection.
    QVERIFY2(index.isValid(), qPrintable(text));
    list->setCurrentIndex(index);
}

// Answers the next message box or question with yes or no; its text.
void profileFinderAnswer(bool yes, QString *text)
{
    // Has to be called before the action that opens the box, since a modal box blocks the caller
    // until it is answered. The lambda keeps the bare pointer, so the string must live until then.
    testsupport::NextModal::answer<QDialogMessage>([yes, text](QDialogMessage *box) {
        *text = box->findChild<QLabel *>(QStringLiteral("MessageText"))
                    ? box->findChild<QLabel *>(QStringLiteral("MessageText"))->text()
                    : box->title();
        // The text is read first, while the box is still open; accept() or reject() then lets the
        // blocked code continue.
        yes ? box->accept() : box->reject();
    });
}

// The cloud client of the tests: the loopback server's lists, files
// written into the test library.
class ProfileFinderCloud : public QtCloudHelper
{
public:
    ProfileFinderCloud(const QString &library, const LoopbackHttpServer &server)
        : QtCloudHelper(false)
    {
        // Downloads are written below this folder, which is how cloudList() can check that the
        // chosen path starts with the library's path.
        setLibraryFolder(library);
        QtCloudServiceSettings settings;
        settings.baseUrl = server.baseUrl();
        // The probe that decides whether there is internet access goes to the loopback server as
        // well, so the tests need no network. projectSource() later changes the probe port alone
        // to appear offline.
        settings.probeHost = QStringLiteral("127.0.0.1");
        // Address and port are read once, here. A server that is to be reached must therefore be
        // started before this object is made.
        settings.probePort = server.port();
        settings.requestTimeoutMs = 3000;
        settings.probeTimeoutMs = 2000;
        setServiceSettings(settings);
    }
};

QByteArray profileFinderCloudList()
{
    QJsonArray entries;
    // Each row is uid, name, brand and category. The three cover a profile in a category, one of
    // the same brand without a category, and one of another brand.
    const QStringList rows{"u1|Spot 300|Acme|Moving", "u2|Par|Acme|", "u3|Bar|Other|"};
    for (const QString &row : rows) {
        // split() keeps empty parts by default, so "u2|Par|Acme|" still gives four fields, with
        // f[3] empty. Skipping empty parts would make f[3] run past the end.
        const QStringList f = row.split(QLatin1Char('|'));
        entries.append(QJsonObject{{"uid", f[0]}, {"name", f[1]}, {"brand", f[2]}, {"category", f[3]}, {"isValid", true}});
    }
    return QJsonDocument(QJsonObject{{"data", entries}}).toJson(QJsonDocument::Compact);
}

// A profile file as the service sends it: scrambled, two modes.
QByteArray profileFinderCloudFile()
{
    std::unique_ptr<CFXLFixture> profile(ShowTest::dimmerProfile(QStringLiteral("Spot 300.fxl2"), 2));
    CFXLMode *mode = QtFXL::builder()->createMode(profile->modes.first());
    mode->index = 1;
    mode->setFixture(profile.get());
    profile->modes.append(mode);
    QByteArray bytes = profile->toDocument(false);
    // transform() changes the bytes in place, so what is returned below is the scrambled form and
    // no longer the plain document.
    CFXLProfileFile::transform(bytes, QtFXL::profileKey());
    return bytes;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills a
// table first, and the slot it is named after then runs once for each row. Objects local to a slot
// go in reverse order, so the library and the rig, declared first, outlive the lists and dialogs
// that use them.
class TestProfileFinder : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this slot once, before the first test, so all tests share what is set up here.
    void initTestCase()
    {
        PatchTest::builder();
        PatchTest::installProgramStyle();
    }
    void localTree();
    void search_data();
    void search();
    void modesOnSelection();
    void dialogResult();
    void loadRefusedWhileRunning();
    void import_data();
    void import();
    void importOntoItself();
    void editorUrl_data();
    void editorUrl();
    void droppedProfile();
    void projectSource();
    void cloudList_data();
    void cloudList();
    void sorting_data();
    void sorting();
    void doubleClickChooses();
    void userCloudList();
};

void TestProfileFinder::localTree()
{
    ShowTest::TempLibrary library;
    QVERIFY(profileFinderLibrary(library));
    PatchTest::Rig rig;
    QtKvlProfileFinderList list;
    // The constructor starts the load itself, and no event loop has run yet, so the list must
    // still report that it is loading.
    QVERIFY(list.isLoading());
    // QTRY_VERIFY keeps the event loop running until the condition holds or its time is up; a
    // plain loop would block the load it waits for.
    QTRY_VERIFY(!list.isLoading());
    // Folders are shown in upper case and profiles in lower case without their suffix, and a
    // folder comes before the profiles beside it. "wash ten" has no rows below it although the
    // file has ten modes: modes come only with the selection.
    QCOMPARE(profileFinderTree(list.model()),
             (QStringList{"ACME_LIGHTS", "  WASH", "    wash ten", "  spot 300-zoom_2", "_IMPORTED", "  old"}));
}

void TestProfileFinder::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("expanded");
    // Without a search nothing is filtered and the tree stays collapsed.
    QTest::newRow("nothing") << QString()
                             << QStringList{"ACME_LIGHTS", "  WASH", "    wash ten", "  spot 300-zoom_2", "_IMPORTED", "  old"}
                             << false;
    QTest::newRow("spot 300") << "spot 300" << QStringList{"ACME_LIGHTS", "  spot 300-zoom_2"} << true;
    // A comma separates words just as a space does. The words may match on different levels:
    // "acme" is found in the brand, "zoom" in the profile.
    QTest::newRow("brand and profile") << "acme,zoom" << QStringList{"ACME_LIGHTS", "  spot 300-zoom_2"} << true;
    QTest::newRow("folder's brand and profile") << "acme ten" << QStringList{"ACME_LIGHTS", "  WASH", "    wash ten"}
                                                << true;
    // Both words occur in the library, "wash" in one branch and "300" in another, but no single
    // path has both, so nothing is left.
    QTest::newRow("no match") << "wash 300" << QStringList() << true;
    // As a regular expression this text would be invalid for its open bracket. It is searched for
    // literally, and no name contains it.
    QTest::newRow("not a pattern") << "(.*" << QStringList() << true;
}

void TestProfileFinder::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    QFETCH(bool, expanded);
    ShowTest::TempLibrary library;
    QVERIFY(profileFinderLibrary(library));
    PatchTest::Rig rig;
    QtKvlProfileFinderWidget widget;
    QtKvlProfileFinderList *list = widget.list();
    QTRY_VERIFY(!list->isLoading());
    // Keys go in one at a time, so the filter passes through each shorter text. The tree is
    // compared without waiting, which requires the filter to act on the key press itself.
    QTest::keyClicks(widget.searchBox(), text);
    QCOMPARE(profileFinderTree(list->model()), shown);
    // An empty tree has no first row to ask about, so the expanded value of the rows without a
    // match is not used.
    if (!shown.isEmpty())
        QCOMPARE(list->isExpanded(list->model()->index(0, 0)), expanded);
    // The widget is never shown in this test, so isVisible() would be false in any case;
    // isVisibleTo() tells whether the button would show together with its parent.
    QCOMPARE(widget.searchBox()->clearButton()->isVisibleTo(&widget), !text.isEmpty());
}

void TestProfileFinder::modesOnSelection()
{
    ShowTest::TempLibrary library;
    QVERIFY(profileFinderLibrary(library));
    PatchTest::Rig rig;
    QtKvlProfileFinderList list;
    QTRY_VERIFY(!list.isLoading());
    QSignalSpy changed(&list, &QtKvlProfileFinderList::patchListSelectionChanged);
    profileFinderSelect(&list, QStringLiteral("spot 300-zoom_2"));
    // A profile with a single mode needs no further choice: selecting it gives mode 0 at once.
    QCOMPARE(list.selectedMode(), 0);
    // The path is relative to the library and keeps the spelling of the disk, although the tree
    // shows the name in lower case.
    QCOMPARE(QDir::fromNativeSeparators(list.selectedPath()), QStringLiteral("Acme_Lights/Spot 300-Zoom_2.fxl2"));
    profileFinderSelect(&list, QStringLiteral("wash ten"));
    // With several modes the profile alone decides nothing; -1 stands until one of its modes is
    // selected.
    QCOMPARE(list.selectedMode(), -1);
    const QModelIndex wash = profileFinderFind(list.model(), QStringLiteral("wash ten"));
    QStringList modes;
    for (int row = 0; row < list.model()->rowCount(wash); ++row)
        modes << list.model()->index(row, 0, wash).data().toString();
    QCOMPARE(modes.size(), 10);
    // Sorted as plain text, "Mode 10" would follow "Mode 1" directly. The last two rows show that
    // the numbers are compared.
    QCOMPARE(modes.mid(8), (QStringList{"Mode 9", "Mode 10"}));
    // Row 2 is "Mode 3", and the mode number counts from zero, so 2 is expected.
    list.setCurrentIndex(list.model()->index(2, 0, wash));
    QCOMPARE(list.selectedMode(), 2);
    // Selecting the profile again adds no second set of modes.
    list.setCurrentIndex(wash);
    QCOMPARE(list.model()->rowCount(wash), 10);
    // One signal at least for each of the four selections: the two profiles, the mode, and the
    // profile again.
    QVERIFY(changed.count() >= 4);
}

void TestProfileFinder::dialogResult()
{
    ShowTest::TempLibrary library;
    QVERIFY(profileFinderLibrary(library));
    PatchTest::Rig rig;
    {
        QtKvlProfileFinderDialog dialog;
        QTRY_VERIFY(!dialog.widget()->list()->isLoading());
        // Accepting with nothing selected must leave the empty result, an empty path and mode -1,
        // which a caller can tell from a real choice.
        dialog.accept();
        QCOMPARE(dialog.selectedPath, QString());
        QCOMPARE(dialog.selectedMode, -1);
    }
    QtKvlProfileFinderDialog dialog;
    dialog.resize(420, 560);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QtKvlProfileFinderList *list = dialog.widget()->list();
    QTRY_VERIFY(!list->isLoading());
    dialog.setSearchText(QStringLiteral("wash"));
    profileFinderSelect(list, QStringLiteral("wash ten"));
    // The profile is there as soon as its row is selected, before the dialog is accepted, and its
    // current mode follows the tree.
    QVERIFY(dialog.selectedProfile);
    QCOMPARE(dialog.selectedProfile->modes.size(), 10);
    profileFinderSelect(list, QStringLiteral("Mode 4"));
    // The label counts from one and currentMode from zero, so "Mode 4" is 3.
    QCOMPARE(int(dialog.selectedProfile->currentMode), 3);
    PatchTest::screenshot(&dialog, QStringLiteral("profilefinder.png"));
    dialog.accept();
    QCOMPARE(QDir::fromNativeSeparators(dialog.selectedPath), QStringLiteral("Acme_Lights/Wash/wash ten.fxl2"));
    QCOMPARE(dialog.selectedMode, 3);
}

void TestProfileFinder::loadRefusedWhileRunning()
{
    ShowTest::TempLibrary library;
    QVERIFY(profileFinderLibrary(library));
    PatchTest::Rig rig;
    QtKvlProfileFinderWidget widget;
    QtKvlProfileFinderList *list = widget.list();
    QVERIFY(list->isLoading());
    QVERIFY(!widget.searchBox()->isEnabled());
    QVERIFY(!widget.sourceButton(1)->isEnabled());
    // A refused call returns false and leaves the running load alone. The final comparison
    // confirms it: the rows are those of the local library, not of the project.
    QVERIFY(!list->reloadSource());
    QVERIFY(!list->setSource(QtKvlProfileFinderList::ProjectSource));
    // A search typed meanwhile is applied once the list is there.
    list->onSearch(QStringLiteral("old"));
    QTRY_VERIFY(!list->isLoading());
    QVERIFY(widget.searchBox()->isEnabled());
    QCOMPARE(profileFinderTree(list->model()), (QStringList{"_IMPORTED", "  old"}));
}

void TestProfileFinder::import_data()
{
    // "copied" is the number importFiles() returns. "modes" is the mode count of the file in
    // _imported afterwards, with -1 for no file there.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("profile");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<int>("copied");
    QTest::addColumn<int>("modes");
    QTest::newRow("new profile") << "new.fxl2" << true << false << 1 << 2;
    // The file in the library has one mode and the incoming one two, so the mode count tells which
    // of them is there after the import.
    QTest::newRow("same name, keep the old one") << "old.fxl2" << true << false << 0 << 1;
    QTest::newRow("same name, overwrite") << "old.fxl2" << true << true << 1 << 2;
    QTest::newRow("not a profile") << "junk.fxl2" << false << false << 0 << -1;
}

void TestProfileFinder::import()
{
    QFETCH(QString, name);
    QFETCH(bool, profile);
    QFETCH(bool, overwrite);
    QFETCH(int, copied);
    QFETCH(int, modes);
    ShowTest::TempLibrary library;
    QVERIFY(profileFinderLibrary(library));
    PatchTest::Rig rig;
    // The source lies in a folder of its own outside the library, so the import has to copy it in.
    QTemporaryDir outside;
    const QString source = outside.filePath(name);
    if (profile) {
        std::unique_ptr<CFXLFixture> twoModes(ShowTest::dimmerProfile(name, 1));
        CFXLMode *mode = QtFXL::builder()->createMode(twoModes->modes.first());
        mode->index = 1;
        mode->setFixture(twoModes.get());
        twoModes->modes.append(mode);
        QVERIFY(twoModes->saveFile(source));
    } else {
        QFile junk(source);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a profile");
    }
    const QString target = library.path() + QStringLiteral("_imported/") + name;
    // The bytes of a file already there under this name, or empty if there is none. Later they
    // show whether the old file was kept, and now whether a question is to be expected.
    const QByteArray before = [&] {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QtKvlProfileFinderWidget widget;
    QtKvlProfileFinderList *list = widget.list();
    QTRY_VERIFY(!list->isLoading());
    QString message;
    // A box is expected only for a name already taken or a file that is no profile. A plain new
    // import has to pass without one, so no answer is prepared for it.
    if (!before.isEmpty() || !profile)
        profileFinderAnswer(overwrite, &message);
    QCOMPARE(widget.importFiles({source}), copied);
    // A successful import loads the list again, and the new row can be selected only after that.
    QTRY_VERIFY(!list->isLoading());
    if (modes < 0) {
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(!message.isEmpty());
        return;
    }
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The user kept the old file: it must be the same byte for byte, and the list must not select
    // it as if it had been imported.
    if (copied == 0) {
        QCOMPARE(file.readAll(), before);
        QVERIFY(list->selectedPath().isEmpty());
        return;
    }
    QCOMPARE(CFXLFixture(target, true).modes.size(), modes);
    // The imported file is selected under _IMPORTED; nothing else is left.
    QCOMPARE(list->currentIndex().data().toString(), QFileInfo(name).completeBaseName());
    QCOMPARE(list->currentIndex().parent().data().toString(), QStringLiteral("_IMPORTED"));
    // QDir::count() includes "." and "..", hence the 2. An overwritten old.fxl2 leaves one file,
    // so 3; new.fxl2 lies beside old.fxl2, so 4. A leftover temporary file would raise the count.
    QCOMPARE(QDir(library.path() + QStringLiteral("_imported")).count(), uint(2 + (name == "old.fxl2" ? 1 : 2)));
}

void TestProfileFinder::importOntoItself()
{
    ShowTest::TempLibrary library;
    QVERIFY(profileFinderLibrary(library));
    PatchTest::Rig rig;
    QtKvlProfileFinderWidget widget;
    QTRY_VERIFY(!widget.list()->isLoading());
    const QString target = library.path() + QStringLiteral("_imported/old.fxl2");
    // Time stamp from before the import; if it is unchanged afterwards, the file was not written
    // again.
    const QDateTime written = QFileInfo(target).lastModified();
    QCOMPARE(widget.importFiles({target}), 0);
    // With nothing copied there is no reason to load again, and the list must not have started to.
    QVERIFY(!widget.list()->isLoading());
    QCOMPARE(QFileInfo(target).lastModified(), written);
    QVERIFY(CFXLFixture(target, true).isValid());
}

void TestProfileFinder::editorUrl_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("url");
    QTest::newRow("plain") << "https://profiles.example.org" << "A12" << "https://profiles.example.org/editor/A12/properties";
    // The base keeps its folder, and its closing slash is not doubled.
    QTest::newRow("base with folder") << "https://example.org/lib/" << "A12" << "https://example.org/lib/editor/A12/properties";
    // The uid must stay a single path segment: "/" becomes %2F, "?" %3F and "#" %23. Left as they
    // are, they would lead to another path or start a query or fragment.
    QTest::newRow("uid with slashes") << "https://example.org" << "../../x?y#z" << "https://example.org/editor/..%2F..%2Fx%3Fy%23z/properties";
    // A base that is not https gives an empty address, and so does a missing uid, so a caller has
    // to expect an empty QUrl.
    QTest::newRow("not https") << "http://example.org" << "A12" << QString();
    QTest::newRow("script") << "javascript:alert(1)" << "A12" << QString();
    QTest::newRow("no uid") << "https://example.org" << QString() << QString();
}

void TestProfileFinder::editorUrl()
{
    QFETCH(QString, base);
    QFETCH(QString, uid);
    QFETCH(QString, url);
    const QUrl made = QtKvlProfileFinderList::editorUrl(QUrl(base), uid);
    // FullyEncoded keeps the escapes in the text; a decoded form would hide whether the slashes of
    // the uid were escaped.
    QCOMPARE(made.toString(QUrl::FullyEncoded), url);
}

void TestProfileFinder::droppedProfile()
{
    PatchTest::Rig rig;
    CFXLFixture *held = rig.project->getFXLFixture(QStringLiteral(":/FXLFiles/RGB.fxl2"), 0);
    QVERIFY(held);
    CFXLFixture stranger;
    QtKvlProfileFinderList finder;
    QWidget other;
    // Packs a profile the way a drag does: the mime data holds the bytes of the pointer itself, in
    // the machine's byte order. It therefore means something only within the running process.
    const auto carrying = [](const CFXLFixture *profile) {
        auto *data = new QMimeData;
        const quintptr address = reinterpret_cast<quintptr>(profile);
        data->setData(QtKvlProfileFinderList::dragKey(),
                      QByteArray(reinterpret_cast<const char *>(&address), sizeof(address)));
        return std::unique_ptr<QMimeData>(data);
    };
    // The temporary unique_ptr lives to the end of the full expression, so get() stays valid
    // throughout the call.
    QCOMPARE(QtKvlProfileFinderList::droppedProfile(carrying(held).get(), &finder), held);
    // From elsewhere, or a profile the show does not hold: nothing.
    QCOMPARE(QtKvlProfileFinderList::droppedProfile(carrying(held).get(), &other), static_cast<CFXLFixture *>(nullptr));
    // The address is that of a real object and the source is the finder, yet the project does not
    // hold this profile, so it is not accepted.
    QCOMPARE(QtKvlProfileFinderList::droppedProfile(carrying(&stranger).get(), &finder),
             static_cast<CFXLFixture *>(nullptr));
    QMimeData shortData;
    // Three bytes are fewer than a pointer has on 32 or 64 bits; the length must be checked before
    // an address is read from them.
    shortData.setData(QtKvlProfileFinderList::dragKey(), QByteArray(3, '\1'));
    QCOMPARE(QtKvlProfileFinderList::droppedProfile(&shortData, &finder), static_cast<CFXLFixture *>(nullptr));
}

void TestProfileFinder::projectSource()
{
    ShowTest::TempLibrary library;
    PatchTest::Rig rig;
    const QStringList files{QStringLiteral(":/FXLFiles/RGB.fxl2"), QStringLiteral(":/FXLFiles/NW.fxl2")};
    for (int i = 0; i < files.size(); ++i) {
        CFXLFixture *profile = rig.project->getFXLFixture(files.at(i), 0);
        QVERIFY(profile);
        CFixture *fixture = PatchTest::builder()->createFixture(profile, 0);
        // The second stays unpatched and is not listed.
        const CDmxAddr at{quint16(i == 0 ? 1 : 0), 1};
        fixture->setAddress(&at);
        rig.project->AddFixture(fixture);
    }
    QtKvlProfileFinderWidget widget;
    QtKvlProfileFinderList *list = widget.list();
    QTRY_VERIFY(!list->isLoading());
    QVERIFY(widget.sourceButton(3)->isVisibleTo(&widget));
    // First the public cloud list while its service cannot be reached: the
    // list says so. The project's profiles then show without that word.
    QTcpServer closed;
    // Listening for a moment makes the system pick a free port. Once the server is closed nobody
    // answers there, so the probe fails on a port known to be unused.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    LoopbackHttpServer nowhere;
    ProfileFinderCloud offline(library.path(), nowhere);
    QtCloudServiceSettings settings = offline.serviceSettings();
    // Read before close(), since serverPort() returns 0 when the server is not listening.
    settings.probePort = closed.serverPort();
    closed.close();
    offline.setServiceSettings(settings);
    widget.sourceButton(1)->click();
    QCOMPARE(list->source(), int(QtKvlProfileFinderList::PublicCloudSource));
    // These checks follow the click without waiting, so the failed probe has to be reported before
    // click() returns.
    QVERIFY(list->busyIndicator()->isRunning());
    QCOMPARE(list->busyIndicator()->messages(), QStringList{QStringLiteral("No internet access.")});
    widget.sourceButton(3)->click();
    QCOMPARE(list->source(), int(QtKvlProfileFinderList::ProjectSource));
    QVERIFY(!list->busyIndicator()->isRunning());
    // Only RGB is listed, directly at the top level without brand or folder: NW got the address 0
    // and counts as unpatched.
    QCOMPARE(profileFinderTree(list->model()), QStringList{"rgb"});
    profileFinderSelect(list, QStringLiteral("rgb"));
    // A project profile keeps the path it was loaded from, here a resource path, rather than one
    // relative to the library.
    QCOMPARE(list->selectedPath(), files.first());
    QCOMPARE(list->selectedMode(), 0);
}

void TestProfileFinder::cloudList_data()
{
    QTest::addColumn<int>("fileStatus");
    QTest::addColumn<int>("modes");
    QTest::newRow("downloaded") << 200 << 2;
    QTest::newRow("download fails") << 500 << -1;
}

void TestProfileFinder::cloudList()
{
    // The public list from the loopback service: brands, category folders,
    // profiles; a profile downloaded when chosen, the list waiting meanwhile.
    QFETCH(int, fileStatus);
    QFETCH(int, modes);
    ShowTest::TempLibrary library;
    PatchTest::Rig rig;
    LoopbackHttpServer server;
    QVERIFY(server.start());
    // The status is captured by value, because the handler is stored in the server and called
    // later. Any request other than the list and the file gets a 404.
    server.handler = [fileStatus](const HttpRequest &request) {
        if (request.isCertifiedList())
            return HttpResponse{200, profileFinderCloudList(), false};
        if (request.isFile())
            return HttpResponse{fileStatus, fileStatus == 200 ? profileFinderCloudFile() : QByteArray("{}"), false};
        return HttpResponse{404, QByteArray(), false};
    };
    ProfileFinderCloud cloud(library.path(), server);
    QtKvlProfileFinderWidget widget;
    widget.resize(420, 500);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QtKvlProfileFinderList *list = widget.list();
    QTRY_VERIFY(!list->isLoading());
    // Refresh belongs to the cloud list; on the local source shown first the button is disabled.
    QVERIFY(!widget.refreshButton()->isEnabled());
    widget.sourceButton(1)->click();
    QCOMPARE(list->source(), int(QtKvlProfileFinderList::PublicCloudSource));
    // The answer arrives over a socket, so the comparison is repeated until it fits. "par" has no
    // category and stands directly under its brand, after the folder.
    QTRY_COMPARE(profileFinderTree(list->model()),
                 (QStringList{"ACME", "  MOVING", "    spot 300", "  par", "OTHER", "  bar"}));
    QVERIFY(widget.refreshButton()->isEnabled());
    QVERIFY(!list->busyIndicator()->isRunning());
    widget.setSearchText(QStringLiteral("acme spot"));
    QCOMPARE(profileFinderTree(list->model()), (QStringList{"ACME", "  MOVING", "    spot 300"}));
    PatchTest::screenshot(&widget, QStringLiteral("profilefinder-cloud.png"));

    QString message;
    // Only the failing download opens a message box, so an answer is prepared for that row alone.
    if (modes < 0)
        profileFinderAnswer(true, &message);
    QSignalSpy finished(list, &QtKvlProfileFinderList::cloudUpdateFinished);
    profileFinderSelect(list, QStringLiteral("spot 300"));
    // Selecting starts the download, and the list is disabled at once so that no second choice can
    // cut in; it is enabled again after success and failure alike.
    QVERIFY(!list->isEnabled());
    QTRY_VERIFY(list->isEnabled());
    QVERIFY(finished.count() >= 1);
    QCOMPARE(server.countOf(&HttpRequest::isFile), 1);
    if (modes < 0) {
        // The box may come later than the enabling of the list, so its text is waited for.
        QTRY_VERIFY(!message.isEmpty());
        QVERIFY(list->selectedPath().isEmpty());
        return;
    }
    QVERIFY(QFileInfo(list->selectedPath()).isFile());
    // For a cloud profile the path is absolute and leads to the downloaded copy, while the local
    // list gives paths relative to the library.
    QVERIFY(list->selectedPath().startsWith(library.path()));
    const QModelIndex spot = profileFinderFind(list->model(), QStringLiteral("spot 300"));
    QCOMPARE(list->model()->rowCount(spot), modes);
    // Chosen again: downloaded again, the modes not added twice.
    list->clearSelection();
    profileFinderSelect(list, QStringLiteral("spot 300"));
    QTRY_VERIFY(list->isEnabled());
    QCOMPARE(server.countOf(&HttpRequest::isFile), 2);
    // The index was taken before the second download and is a plain QModelIndex, valid only while
    // its row stays where it was. The list may replace the modes, but must not rebuild the tree.
    QCOMPARE(list->model()->rowCount(spot), modes);
}

void TestProfileFinder::sorting_data()
{
    // Rows as "kind:text" in the source model's order; the proxy's order.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("sorted");
    // The kind counts before the text: the folder "Z" comes before the profile "a".
    QTest::newRow("folders before profiles") << QStringList{"fixture:a", "folder:Z"} << QStringList{"Z", "a"};
    // A brand and a profile are not ranked against each other. This row and the next give them in
    // both orders, and each time the source order stays.
    QTest::newRow("brand then profile kept") << QStringList{"brand:B", "fixture:a"} << QStringList{"B", "a"};
    QTest::newRow("profile then brand kept") << QStringList{"fixture:a", "brand:B"} << QStringList{"a", "B"};
    QTest::newRow("profiles by name") << QStringList{"fixture:b", "fixture:a"} << QStringList{"a", "b"};
    QTest::newRow("modes by number") << QStringList{"mode:Mode 10", "mode:Mode 9", "mode:Mode 2"}
                                     << QStringList{"Mode 2", "Mode 9", "Mode 10"};
}

void TestProfileFinder::sorting()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, sorted);
    QStandardItemModel model;
    for (const QString &row : rows) {
        // The text is everything after the first colon and the kind what stands before it, so
        // "mode:Mode 10" gives "Mode 10" of kind "mode".
        auto *item = new QStandardItem(row.section(QLatin1Char(':'), 1));
        item->setData(row.section(QLatin1Char(':'), 0, 0), QtKvlProfileFinderList::KindRole);
        model.appendRow(item);
    }
    QSortFixtureProxyModel proxy;
    proxy.setSourceModel(&model);
    // Nothing here calls sort(): the proxy has to be in order as soon as it has its source model.
    QCOMPARE(profileFinderTree(&proxy), sorted);
}

void TestProfileFinder::doubleClickChooses()
{
    // A caller's search filters at once without a search signal; a double
    // click on a mode is the user's choice.
    ShowTest::TempLibrary library;
    QVERIFY(profileFinderLibrary(library));
    PatchTest::Rig rig;
    QtKvlProfileFinderDialog dialog;
    // The spy is set up before the text, and the text before the list has loaded, so a signal sent
    // at either moment would be counted.
    QSignalSpy searched(dialog.widget()->searchBox(), &QControlSearchBox::search);
    dialog.setSearchText(QStringLiteral("wash"));
    dialog.resize(420, 560);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QtKvlProfileFinderList *list = dialog.widget()->list();
    // The modes unfold without the animation, which ignores clicks while it
    // runs (Qt's item views do): the clicks below come at once.
    list->setAnimated(false);
    QTRY_VERIFY(!list->isLoading());
    QCOMPARE(searched.count(), 0);
    QCOMPARE(profileFinderTree(list->model()), (QStringList{"ACME_LIGHTS", "  WASH", "    wash ten"}));
    profileFinderSelect(list, QStringLiteral("wash ten"));
    // Selecting a profile is no final choice yet; the dialog stays open until the double click.
    QVERIFY(dialog.isVisible());
    const QModelIndex mode = profileFinderFind(list->model(), QStringLiteral("Mode 2"));
    QVERIFY(mode.isValid());
    list->setCurrentIndex(mode);
    // visualRect() is in viewport coordinates, so the clicks go to the viewport. A single click
    // comes first, as it does when a user double-clicks.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(mode).center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(mode).center());
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // "Mode 2" is the second mode, number 1 counted from zero.
    QCOMPARE(dialog.selectedMode, 1);
}

void TestProfileFinder::userCloudList()
{
    // Signed in (a token handed to the gateway): the user's own list is
    // offered, its folders and profiles at the top level.
    ShowTest::TempLibrary library;
    PatchTest::Rig rig;
    LoopbackHttpServer server;
    QVERIFY(server.start());
    server.handler = [](const HttpRequest &request) {
        // Only the user's list is answered. If the widget asked for the public one it would get a
        // 404, and the tree below could not appear.
        if (request.isUserList())
            return HttpResponse{200, profileFinderCloudList(), false};
        return HttpResponse{404, QByteArray(), false};
    };
    ProfileFinderCloud cloud(library.path(), server);
    // The gateway is one shared object that outlives this test, which is why the token is cleared
    // again at the end.
    QtKvlGoogleGateway *gateway = QtKvlGoogleGateway::instance();
    QVERIFY(gateway);
    {
        // Signed out, the source is offered all the same: it is where the
        // user signs in.
        QtKvlProfileFinderWidget signedOut;
        QVERIFY(signedOut.sourceButton(2)->isVisibleTo(&signedOut));
        QTRY_VERIFY(!signedOut.list()->isLoading());
        // Signed out, the click brings up the login panel instead of a list, and the list has no
        // model at all.
        signedOut.sourceButton(2)->click();
        QVERIFY(signedOut.list()->loginPanel()->isVisibleTo(&signedOut));
        QVERIFY(!signedOut.list()->model());
    }
    // The token is given an expiry one hour ahead, so it is still valid while the list is fetched.
    gateway->setAccessToken(QStringLiteral("token"), QDateTime::currentDateTimeUtc().addSecs(3600));
    QtKvlProfileFinderWidget widget;
    QtKvlProfileFinderList *list = widget.list();
    QTRY_VERIFY(!list->isLoading());
    QVERIFY(widget.sourceButton(2)->isVisibleTo(&widget));
    widget.sourceButton(2)->click();
    // The same data as in cloudList() but without brands: the category folder comes first, then
    // the profiles without a category by name, "bar" before "par" although the service sends them
    // the other way round.
    QTRY_COMPARE(profileFinderTree(list->model()), (QStringList{"MOVING", "  spot 300", "bar", "par"}));
    QCOMPARE(server.countOf(&HttpRequest::isUserList), 1);
    gateway->clearAccess();
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestProfileFinder)
#include "tst_profilefinder.moc"
