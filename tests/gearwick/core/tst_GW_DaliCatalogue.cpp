// The DALI command catalogue, its per-target filter, the level-preset colour
// conversions and the check-box rows, read as the pages read them.

#include "CheckBoxBackEndListItem.h"
#include "DaliColorCct.h"
#include "DaliColorMask.h"
#include "DaliColorNoColor.h"
#include "DaliColorPrimaryN.h"
#include "DaliColorRgbwaf.h"
#include "DaliColorXy.h"
#include "GW_DaliCommandInfos.h"
#include "GW_DaliTarget.h"
#include "GW_DaliTypesAndConstants.h"
#include "GearwickCoreTestSupport.h"

#include <QtTest>

using gwcoretest::CoreRig;
using Preset = Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset;
using Proxy = GW_DaliTarget::GW_DaliCommandsListModelTargetProxyModel;

// The data tables keep their cells in QVariant, so the list type must be known to Qt's meta-type
// system. The macro specialises a Qt template and has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<int>)

namespace {
// A record from "type:values" shorthand: level 100, colour type, then the
// fields that type uses.
Preset presetOf(int type, const QList<int> &values)
{
    // The bytes are cleared first because the tests compare whole records: a field that the type
    // does not use must read 00.
    Preset p;
    for (uint8_t &b : p.bytes)
        b = 0;
    p.setLevel(100);
    p.setColourType(uint8_t(type));
    // A type without a branch here, such as 0, 8 or 255, gets its type byte and no colour field.
    if (type == 16 && values.size() == 2) {
        p.setX(uint16_t(values[0]));
        p.setY(uint16_t(values[1]));
    } else if (type == 32 && values.size() == 1) {
        p.setMirek(uint16_t(values[0]));
    } else if (type == 64) {
        for (int c = 0; c < values.size(); ++c)
            p.setPrimaryN(c, uint8_t(values[c]));
    } else if (type == 128) {
        for (int c = 0; c < values.size(); ++c)
            p.setRgbwaf(c, uint8_t(values[c]));
    }
    return p;
}

// Shows the whole record, 20 bytes. As the expected strings show, byte 0 is the level, 1 the type,
// 2 to 5 x and y, 6 and 7 the mirek value, 8 to 13 the primaries and 14 to 19 the RGBWAF levels.
// Two-byte fields have the low byte first, so x = 0x5000 reads 00 50.
QByteArray bytesOf(const Preset &p)
{
    return QByteArray(reinterpret_cast<const char *>(p.bytes), int(Preset::Size)).toHex(' ');
}

// The kind is 0 for a standard command, 1 for DT6 and 2 for DT8. It takes any item model, though
// the tests here hand it the filtered proxy.
int countAppExt(const QAbstractItemModel *model, int kind)
{
    int n = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        n += model->index(row, 0).data(GW_DaliCommandInfos::AppExtCommandTypeRole).toInt() == kind ? 1 : 0;
    return n;
}

// Rows of command type 0, the unknown ones, are left out: the filter shows them for all targets,
// and they would hide that a group has lost its queries.
int countAnswer(const QAbstractItemModel *model, int answer)
{
    int n = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex i = model->index(row, 0);
        n += i.data(GW_DaliCommandInfos::AnswerTypeRole).toInt() == answer
                     && i.data(GW_DaliCommandInfos::CommandTypeRole).toInt() != 0
                 ? 1
                 : 0;
    }
    return n;
}
} // namespace

// Reads the command catalogue as a page would, through roles and through the filter for a target,
// and checks the conversions between stored level presets and colour objects. The rig is started
// once and the catalogue is shared by the tests, so none of them may change it. The preset tests
// build a record, turn it into a colour, write that colour back and compare all bytes.
class TestGWDaliCatalogue : public QObject
{
    Q_OBJECT

    CoreRig rig;

    // The model belongs to the rig's manager; the tests borrow it.
    GW_DaliCommandsListModel *catalogue() { return rig.manager->daliTypesAndConstants()->getDaliCommands(); }

private slots:
    void initTestCase() { rig.start(); }
    void cleanupTestCase() { rig.stop(); }

    // The order of the catalogue is fixed: the standard commands, then the 24 of DT6, then the 28
    // of DT8. The test works out the expected numbers and names from the library's own tables.
    void catalogueOrder()
    {
        int standard = 0;
        // Ids 0 to 295 include application extended commands, which are not counted here because
        // they come from the DT6 and DT8 tables at the end.
        for (int id = 0; id <= 295; ++id)
            standard += Frlk_DaliTypeAndConstant::getDaliCommandInfos(Frlk_DaliCommandId(id)).type
                                != Frlk_DaliTypeAndConstant::CT_STANDARD_APPEXT
                            ? 1
                            : 0;
        QCOMPARE(rig.eval(QStringLiteral("DaliTypesAndConstants.daliCommands.size")).toInt(), standard + 24 + 28);
        GW_DaliCommandsListModel *model = catalogue();
        QCOMPARE(model->rowCount(), standard + 52);
        for (int row = 0; row < standard; ++row) {
            const QModelIndex i = model->index(row, 0);
            QVERIFY(i.data(GW_DaliCommandInfos::CommandTypeRole).toInt() != GW_DaliTypesAndConstants::CT_STANDARD_APPEXT);
            QCOMPARE(i.data(GW_DaliCommandInfos::AppExtCommandTypeRole).toInt(), 0);
        }
        // One counter runs over both tables: 0 to 23 are DT6 ids and 24 to 51 are DT8 ids plus 24,
        // so 30 stands for DT8 id 6.
        for (int dt = 0; dt < 52; ++dt) {
            const auto *row = static_cast<const GW_DaliCommandInfos *>(model->items().at(standard + dt));
            const bool dt6 = dt < 24;
            QCOMPARE(int(row->getAppExtCommandType()), dt6 ? 1 : 2);
            QCOMPARE(int(row->getCommandType()), int(GW_DaliTypesAndConstants::CT_STANDARD_APPEXT));
            QCOMPARE(int(row->getFrameFormat()), int(GW_DaliTypesAndConstants::FF_CONTROLGEAR));
            // The row must carry the id of the command in the common numbering, not its place in
            // the DT6 or DT8 table.
            const auto expectedId =
                dt6 ? Frlk_DaliTypeAndConstant::getDaliCommandIdFromDt6CommandId(
                          Frlk_DaliTypeAndConstant::Frlk_DaliCommandDt6Id(dt))
                    : Frlk_DaliTypeAndConstant::getDaliCommandIdFromDt8CommandId(
                          Frlk_DaliTypeAndConstant::Frlk_DaliCommandDt8Id(dt - 24));
            QCOMPARE(row->getCommandId(), expectedId);
            const QString name =
                QString::fromUtf8(dt6 ? Frlk_DaliTypeAndConstant::getDaliCommandDt6Infos(
                                            Frlk_DaliTypeAndConstant::Frlk_DaliCommandDt6Id(dt))
                                            .name
                                      : Frlk_DaliTypeAndConstant::getDaliCommandDt8Infos(
                                            Frlk_DaliTypeAndConstant::Frlk_DaliCommandDt8Id(dt - 24))
                                            .name);
            QCOMPARE(row->getCommandName(), name);
        }
    }

    // Roles are given as bare numbers, so a role that moves in the enum fails here. They run from
    // 257, one above Qt::UserRole, to 264, and the numbers on either side must give an invalid
    // value.
    void rowRoles()
    {
        const auto *row = static_cast<const GW_DaliCommandInfos *>(catalogue()->items().at(1));
        const auto record = Frlk_DaliTypeAndConstant::getDaliCommandInfos(Frlk_DaliTypeAndConstant::DCI_DAPC);
        QCOMPARE(row->data(258).toString(), QString::fromUtf8(record.name));
        QCOMPARE(row->data(257).toInt(), int(record.code));
        QCOMPARE(row->data(262).toBool(), record.sendTwice);
        // DAPC's level goes on the line; OFF (row 2) takes no value.
        QCOMPARE(row->data(264).toBool(), true);
        QCOMPARE(static_cast<const GW_DaliCommandInfos *>(catalogue()->items().at(2))->data(264).toBool(), false);
        QVERIFY(!row->data(256).isValid());
        QVERIFY(!row->data(265).isValid());
        auto *mutableRow = static_cast<GW_DaliCommandInfos *>(catalogue()->items().at(1));
        // All the roles refuse a write, and the name read back below shows that the refusal left
        // the row unchanged.
        for (int role = 257; role <= 264; ++role)
            QVERIFY(!mutableRow->setData(QVariant(7), role));
        QCOMPARE(row->data(258).toString(), QString::fromUtf8(record.name));
    }

    // The three flags say whether DT6 commands, DT8 commands and ordinary queries may be offered.
    // A gear gets the extended commands of its own device types. A group or broadcast has no type
    // list and is offered both, but loses the ordinary queries, since several gear would answer at
    // once.
    void targetFilter_data()
    {
        QTest::addColumn<int>("targetType");
        QTest::addColumn<QVariantList>("deviceTypes");
        QTest::addColumn<bool>("dt6");
        QTest::addColumn<bool>("dt8");
        QTest::addColumn<bool>("queries");
        QTest::newRow("gear without types") << int(GW_DaliTarget::TT_Gear) << QVariantList() << false << false << true;
        QTest::newRow("gear [6]") << int(GW_DaliTarget::TT_Gear) << QVariantList{6} << true << false << true;
        QTest::newRow("gear [6, 8]") << int(GW_DaliTarget::TT_Gear) << QVariantList{6, 8} << true << true << true;
        QTest::newRow("gear [8]") << int(GW_DaliTarget::TT_Gear) << QVariantList{8} << false << true << true;
        QTest::newRow("group") << int(GW_DaliTarget::TT_Group) << QVariantList() << true << true << false;
        QTest::newRow("broadcast") << int(GW_DaliTarget::TT_Broadcast) << QVariantList() << true << true << false;
    }
    void targetFilter()
    {
        QFETCH(int, targetType);
        QFETCH(QVariantList, deviceTypes);
        QFETCH(bool, dt6);
        QFETCH(bool, dt8);
        QFETCH(bool, queries);
        Proxy proxy(catalogue(), targetType, deviceTypes);
        QCOMPARE(countAppExt(&proxy, 1) > 0, dt6);
        QCOMPARE(countAppExt(&proxy, 2) > 0, dt8);
        // A gear of a type sees that type's whole table, 24 or 28 rows. For a group or broadcast
        // the queries among them are missing, so there it is only checked that some remain.
        if (targetType == GW_DaliTarget::TT_Gear) {
            QCOMPARE(countAppExt(&proxy, 1), dt6 ? 24 : 0);
            QCOMPARE(countAppExt(&proxy, 2), dt8 ? 28 : 0);
        }
        // Answer types 1 to 3 are the ones kept from groups and broadcasts. The yes or no answer
        // that stands a collision is checked apart, as it must remain for all targets.
        for (int answer = 1; answer <= 3; ++answer)
            QCOMPARE(countAnswer(&proxy, answer) > 0, queries);
        QVERIFY(countAnswer(&proxy, GW_DaliTypesAndConstants::BOOL_ANSWER_WITH_COLLISIONS) > 0);
        // Unknown commands show everywhere; control-device commands nowhere.
        QCOMPARE(proxy.index(0, 0).data(GW_DaliCommandInfos::CommandTypeRole).toInt(), 0);
        for (int row = 0; row < proxy.rowCount(); ++row) {
            const QModelIndex i = proxy.index(row, 0);
            if (i.data(GW_DaliCommandInfos::CommandTypeRole).toInt() != 0)
                QCOMPARE(i.data(GW_DaliCommandInfos::FrameFormatRole).toInt(), 2);
        }
    }

    // With an invalid target the filter lets through rows of type 0 and nothing else.
    void invalidTargetOffersOnlyUnknown()
    {
        Proxy proxy(catalogue(), GW_DaliTarget::TT_Invalid, {});
        // At least one row is required, or the loop below would pass without checking anything.
        QVERIFY(proxy.rowCount() >= 1);
        for (int row = 0; row < proxy.rowCount(); ++row)
            QCOMPARE(proxy.index(row, 0).data(GW_DaliCommandInfos::CommandTypeRole).toInt(), 0);
    }

    // Setting the same target and types again must not filter again, which would disturb an open
    // view for nothing.
    void setTargetFilterRefiltersOnce()
    {
        Proxy proxy(catalogue(), GW_DaliTarget::TT_Gear, {});
        const int before = proxy.rowCount();
        QSignalSpy layout(&proxy, &QAbstractItemModel::layoutChanged);
        proxy.setTargetFilter(GW_DaliTarget::TT_Gear, QVariantList{6});
        proxy.setTargetFilter(GW_DaliTarget::TT_Gear, QVariantList{6});
        QCOMPARE(layout.count(), 1);
        // Type 6 adds exactly the 24 DT6 rows to what a gear without types already had.
        QCOMPARE(proxy.rowCount(), before + 24);
    }

    // A row gives the record's colour type and fields, the expected colour mode, the channel
    // values read from the colour, and the record after the colour was written back. Mode -1
    // stands for no colour object at all. The level 100 is the 64 at the start of each string.
    void presetToColor_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("read");
        QTest::addColumn<QByteArray>("back");
        QTest::newRow("none") << 0 << QList<int>{} << -1 << QList<int>{}
                              << QByteArray("64 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
        // A type the conversion does not know gives no colour object, and writing that back sets
        // the type byte to 0, not to the 8 it had.
        QTest::newRow("other type") << 8 << QList<int>{} << -1 << QList<int>{}
                                    << QByteArray("64 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
        QTest::newRow("xy") << 16 << QList<int>{0x5000, 0x6000} << int(DaliColor::CM_XY)
                            << QList<int>{0x5000, 0x6000}
                            << QByteArray("64 10 00 50 00 60 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
        // When both coordinates are 65535 the record holds no colour. Writing that back does not
        // restore type 16: it becomes type 32 (0x20) with mirek ffff, and the old x and y are
        // cleared to 00.
        QTest::newRow("xy mask") << 16 << QList<int>{65535, 65535} << int(DaliColor::CM_NO_COLOR) << QList<int>{}
                                 << QByteArray("64 20 00 00 00 00 ff ff 00 00 00 00 00 00 00 00 00 00 00 00");
        QTest::newRow("tc") << 32 << QList<int>{250} << int(DaliColor::CM_CCT) << QList<int>{250}
                            << QByteArray("64 20 00 00 00 00 fa 00 00 00 00 00 00 00 00 00 00 00 00 00");
        // 65534 is the highest value that still counts as a colour temperature. One more is the
        // mask, as in the next row.
        QTest::newRow("tc 65534") << 32 << QList<int>{65534} << int(DaliColor::CM_CCT) << QList<int>{65534}
                                  << QByteArray("64 20 00 00 00 00 fe ff 00 00 00 00 00 00 00 00 00 00 00 00");
        QTest::newRow("tc mask") << 32 << QList<int>{65535} << int(DaliColor::CM_NO_COLOR) << QList<int>{}
                                 << QByteArray("64 20 00 00 00 00 ff ff 00 00 00 00 00 00 00 00 00 00 00 00");
        QTest::newRow("primary") << 64 << QList<int>{1, 2, 3, 4, 5, 6} << int(DaliColor::CM_PRIMARY_N)
                                 << QList<int>{1, 2, 3, 4, 5, 6}
                                 << QByteArray("64 40 00 00 00 00 00 00 01 02 03 04 05 06 00 00 00 00 00 00");
        // Six primaries at 255 also end up as type 32 with mirek ffff, the one form in which a
        // missing colour is written.
        QTest::newRow("primary all mask") << 64 << QList<int>{255, 255, 255, 255, 255, 255}
                                          << int(DaliColor::CM_NO_COLOR) << QList<int>{}
                                          << QByteArray("64 20 00 00 00 00 ff ff 00 00 00 00 00 00 00 00 00 00 00 00");
        // A single 255 is an ordinary level here. The record counts as having no colour only when
        // all six channels are 255.
        QTest::newRow("rgbwaf one 255") << 128 << QList<int>{255, 20, 30, 40, 50, 60} << int(DaliColor::CM_RGBWAF)
                                        << QList<int>{255, 20, 30, 40, 50, 60}
                                        << QByteArray("64 80 00 00 00 00 00 00 00 00 00 00 00 00 ff 14 1e 28 32 3c");
        QTest::newRow("rgbwaf all mask") << 128 << QList<int>{255, 255, 255, 255, 255, 255}
                                         << int(DaliColor::CM_NO_COLOR) << QList<int>{}
                                         << QByteArray("64 20 00 00 00 00 ff ff 00 00 00 00 00 00 00 00 00 00 00 00");
        // Type 255 is a mode of its own, distinct from having no colour, and comes back as ff with
        // empty fields.
        QTest::newRow("mask") << 255 << QList<int>{} << int(DaliColor::CM_MASK) << QList<int>{}
                              << QByteArray("64 ff 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    }
    void presetToColor()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, values);
        QFETCH(int, mode);
        QFETCH(QList<int>, read);
        QFETCH(QByteArray, back);
        const QSharedPointer<DaliColor> color = GW_DaliTypesAndConstants::daliColorFromLevelPreset(presetOf(type, values));
        // The pointer is null for types 0 and 8, so it is tested before the mode is read.
        QCOMPARE(color ? int(color->getColorMode()) : -1, mode);
        QList<int> got;
        // The casts find out which class the conversion chose. For a null pointer, no colour and
        // mask none of them fits, and the list stays empty as the table expects.
        if (auto xy = color.objectCast<DaliColorXy>())
            got = {xy->getXBinary(), xy->getYBinary()};
        else if (auto cct = color.objectCast<DaliColorCct>())
            got = {cct->getMirekValue()};
        else if (auto primary = color.objectCast<DaliColorPrimaryN>())
            for (int c = 0; c < 6; ++c)
                got << primary->getChannel(c);
        else if (auto rgbwaf = color.objectCast<DaliColorRgbwaf>())
            for (int c = 0; c < 6; ++c) {
                got << rgbwaf->level(c);
                // Reading a record never marks a channel as ignored, not even one that holds 255.
                QVERIFY(!rgbwaf->isIgnored(c));
            }
        QCOMPARE(got, read);
        // The colour is written into a record that still has its old fields, so leftovers of the
        // former type would show up in the bytes.
        Preset start = presetOf(type, values);
        QCOMPARE(bytesOf(GW_DaliTypesAndConstants::levelPresetWithDaliColor(start, color)), back);
    }

    // The ignored flag has no place in the record: red is written with its level 12, the 0c at
    // byte 14, and not as 255.
    void ignoredRgbwafChannelKeepsItsLevel()
    {
        auto rgbwaf = QSharedPointer<DaliColorRgbwaf>::create();
        rgbwaf->setRed(12);
        rgbwaf->setRedIgnored(true);
        Preset start;
        start.setLevel(7);
        QCOMPARE(bytesOf(GW_DaliTypesAndConstants::levelPresetWithDaliColor(start, rgbwaf)),
                 QByteArray("07 80 00 00 00 00 00 00 00 00 00 00 00 00 0c 00 00 00 00 00"));
    }

    // A record keeps one byte a primary: a level above that is stored full,
    // not as its low byte (1000 would be 232, 32767 the "no change" 255).
    void primaryLevelsAboveAByteAreFull()
    {
        // Values on both sides of the limit: 1000, 32767 and 256 become fe, the full level 254,
        // while 255 passes unchanged as ff, so "no change" can still be stored on purpose.
        const int levels[6] = {1000, 32767, 256, 255, 254, 0};
        auto primary = QSharedPointer<DaliColorPrimaryN>::create();
        for (int c = 0; c < 6; ++c)
            primary->setChannel(c, levels[c]);
        Preset start;
        start.setLevel(7);
        QCOMPARE(bytesOf(GW_DaliTypesAndConstants::levelPresetWithDaliColor(start, primary)),
                 QByteArray("07 40 00 00 00 00 00 00 fe fe fe ff fe 00 00 00 00 00 00 00"));
    }

    // A row keeps two states, the stored one and the one shown in the page, and counts as modified
    // while they differ. The page may write the shown state; the stored one is set from C++.
    void checkBoxRows()
    {
        CheckBoxBackEndListItem row(3, true, true);
        QVERIFY(row.isCheckedUi());
        QVERIFY(!row.isUiModified());
        QSignalSpy ui(&row, &CheckBoxBackEndListItem::checkedUiChanged);
        QSignalSpy roles(&row, &Vantor::Datamodels::AbstractListItem::dataChanged);
        QSignalSpy stored(&row, &CheckBoxBackEndListItem::checkedChanged);
        QVERIFY(row.setData(false, CheckBoxBackEndListItem::CheckedUiRole));
        QVERIFY(row.isUiModified());
        QCOMPARE(ui.count(), 1);
        QCOMPARE(roles.count(), 1);
        // The signal carries the number of the role that changed; 259 must be the one for the
        // shown state.
        QCOMPARE(roles.first().first().toInt(), 259);
        // The stored state was true already, so checkedChanged stays silent, yet the call still
        // resets the shown state and thereby discards the page's edit.
        row.setChecked(true);
        QCOMPARE(stored.count(), 0);
        QVERIFY(row.isCheckedUi());
        QVERIFY(!row.isUiModified());
        // The stored state and the availability refuse writes through their roles, and the getters
        // below confirm that both kept their value.
        QVERIFY(!row.setData(false, CheckBoxBackEndListItem::CheckedRole));
        QVERIFY(!row.setData(false, CheckBoxBackEndListItem::IsAvailableRole));
        QVERIFY(row.isChecked());
        QVERIFY(row.isAvailable());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the generated .moc named after that file
// has to be included below it.
QTEST_MAIN(TestGWDaliCatalogue)
#include "tst_GW_DaliCatalogue.moc"
