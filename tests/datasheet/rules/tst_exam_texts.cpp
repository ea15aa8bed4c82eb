// The fixed-column texts of the datasheet's checklists and pickers, the price text, and the
// orders grid's rows: what the ordering handlers parse and the save reads.
#include "datasheet/rules/ExamOrders.h"
#include <QTest>

using namespace datasheet::orders;

// ExamItemText lays out a fixed-column item: a 50-wide name column (first letter capital, rest
// lower, at most 45 characters), the department at index 50, then for laboratory items a 3-wide
// section, then a code right-aligned in 4. The readers slice these columns back out.
class TestExamTexts : public QObject {
    Q_OBJECT

    static QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

private slots:
    void examItemText_data()
    {
        QTest::addColumn<QVariant>("description");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<bool>("laboratory");
        QTest::addColumn<QString>("expected");

        // "Complete blood count" is 20 characters; 30 blanks pad it to the 50-wide name column.
        const QString cbc = QStringLiteral("Complete blood count") + blanks(30);
        // LabDepartmentText("HE") gives "LB" plus the section in 3 columns ("HE "). The section "
        // C " is trimmed and padded to "C  ".
        QTest::newRow("laboratory, capitals, code of 2")
            << QVariant(QStringLiteral("COMPLETE BLOOD COUNT")) << LabDepartmentText(QStringLiteral("HE"))
            << QVariant(QStringLiteral("12")) << true << cbc + QStringLiteral("LBHE   12");
        QTest::newRow("laboratory, short section padded, code of 4")
            << QVariant(QStringLiteral("complete blood count")) << LabDepartmentText(QStringLiteral(" C "))
            << QVariant(QStringLiteral("1234")) << true << cbc + QStringLiteral("LBC  1234");
        // Non-laboratory items have no section: the department "XR " is followed directly by the
        // code right-aligned to 4, " 345".
        QTest::newRow("x-ray, code of 3") << QVariant(QStringLiteral("CHEST PA")) << QStringLiteral("XR ")
                                          << QVariant(QStringLiteral("345")) << false
                                          << QStringLiteral("Chest pa") + blanks(42) + QStringLiteral("XR  345");
        // A code longer than 4 is neither padded nor cut, so its readers would split it.
        QTest::newRow("code of 5 appended whole") << QVariant(QStringLiteral("CT CHEST")) << QStringLiteral("CT ")
                                                  << QVariant(QStringLiteral("12345")) << false
                                                  << QStringLiteral("Ct chest") + blanks(42) + QStringLiteral("CT 12345");
        QTest::newRow("null code adds nothing") << QVariant(QStringLiteral("ECG")) << QStringLiteral("HS ")
                                                << QVariant() << false << QStringLiteral("Ecg") + blanks(47) + QStringLiteral("HS ");
        const QString sixty = QStringLiteral("A") + QString(59, QLatin1Char('B'));
        // 60 characters: "A" plus 44 lower-case "b" keeps 45. Five blanks fill the column to 50,
        // and "7" becomes "   7".
        QTest::newRow("60 characters keep 45") << QVariant(sixty) << QStringLiteral("US ") << QVariant(QStringLiteral("7"))
                                               << false
                                               << QStringLiteral("A") + QString(44, QLatin1Char('b')) + blanks(5) +
                                                      QStringLiteral("US    7");
        QTest::newRow("null laboratory description is one blank")
            << QVariant() << LabDepartmentText(QStringLiteral("HE")) << QVariant(QStringLiteral("9")) << true
            << blanks(50) + QStringLiteral("LBHE    9");
    }
    void examItemText()
    {
        QFETCH(QVariant, description);
        QFETCH(QString, department);
        QFETCH(QVariant, code);
        QFETCH(bool, laboratory);
        QFETCH(QString, expected);
        const QString item = ExamItemText(description, department, code, laboratory);
        QCOMPARE(item, expected);
        QCOMPARE(item.indexOf(department), 50);              // the department always starts at 51
        // ItemCode reads a fixed 4-wide column, so only null codes and codes of up to 4 characters
        // can be read back.
        if (code.isValid() && code.toString().size() <= 4)
            QCOMPARE(ItemCode(item).trimmed(), code.toString());
    }

    void readersOfAnItem()
    {
        const QString lab = ExamItemText(QStringLiteral("PLATELET COUNT"), LabDepartmentText(QStringLiteral("HE")),
                                         QStringLiteral("12"), true);
        // 59 = 50 name columns + 2 for "LB" + 3 for the section + 4 for the code.
        QCOMPARE(lab.size(), 59);
        QCOMPARE(ItemDepartment(lab), QStringLiteral("LB"));
        QCOMPARE(ItemSection(lab), QStringLiteral("HE "));
        QCOMPARE(ItemCode(lab), QStringLiteral("  12"));
        // ItemName returns the first 45 columns, the name padded with blanks.
        QCOMPARE(ItemName(lab), QStringLiteral("Platelet count").leftJustified(45));
        const QString xray = ExamItemText(QStringLiteral("CHEST PA"), QStringLiteral("XR "), QStringLiteral("345"));
        // 57 = 50 + 3 for the department + 4 for the code.
        QCOMPARE(xray.size(), 57);
        QCOMPARE(xray.right(7), QStringLiteral("XR  345"));   // XR, two blanks, 345
        QCOMPARE(ItemCode(xray), QStringLiteral(" 345"));
    }

    void departmentEntryText()
    {
        // Both parts are trimmed. The name is padded to 43 columns ("Heart Station" 13 + 30
        // blanks), and EntryDepartment reads what follows.
        const QString entry = DepartmentEntryText(QStringLiteral("  Heart Station "), QStringLiteral(" HS"));
        QCOMPARE(entry, QStringLiteral("Heart Station") + blanks(30) + QStringLiteral("HS"));
        QCOMPARE(EntryDepartment(entry), QStringLiteral("HS"));
    }

    void examAmountText_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        // The text has no trailing zeros and starts with a blank in the sign's place, which a
        // minus takes for negatives.
        QTest::newRow("whole") << 350.0 << QStringLiteral(" 350");
        QTest::newRow("one decimal") << 125.5 << QStringLiteral(" 125.5");
        QTest::newRow("zero") << 0.0 << QStringLiteral(" 0");
        QTest::newRow("negative") << -42.25 << QStringLiteral("-42.25");
        QTest::newRow("large, no grouping or exponent") << 1250000.0 << QStringLiteral(" 1250000");
        QTest::newRow("a million with cents, no binary noise") << 1185185.16 << QStringLiteral(" 1185185.16");
        // A rate's further decimals: the amount is rounded once as money.
        QTest::newRow("three decimals, a half") << 800.125 << QStringLiteral(" 800.13");
        QTest::newRow("four decimals") << 4.4925 << QStringLiteral(" 4.49");
    }
    void examAmountText()
    {
        QFETCH(double, amount);
        QFETCH(QString, expected);
        QCOMPARE(ExamAmountText(amount), expected);
    }

    // The grid keeps one row; the first order fills it, later ones are appended; removing the
    // only order blanks it, removing a middle one removes just that row.
    void orderRowsAddAndRemove()
    {
        // A new grid already has one blank row, which still counts as empty.
        OrderGrid grid;
        QCOMPARE(grid.rowCount(), 1);
        QVERIFY(grid.isEmpty());
        const auto& lab = ListProfile::laboratoryList();
        const QString a = ExamItemText(QStringLiteral("CBC"), LabDepartmentText(QStringLiteral("HE")), QStringLiteral("1"), true);
        const QString b = ExamItemText(QStringLiteral("CREATININE"), LabDepartmentText(QStringLiteral("CC")), QStringLiteral("45"), true);
        const QString c = ExamItemText(QStringLiteral("URINALYSIS"), LabDepartmentText(QStringLiteral("CM")), QStringLiteral("9"), true);
        // AddOrderRow returns the 1-based row it filled. The first order takes the blank row 1;
        // later ones append rows 2 and 3.
        QCOMPARE(AddOrderRow(grid, lab, a, 0, {QStringLiteral(" 350"), QStringLiteral("Y"), QStringLiteral("fasting")}), 1);
        QCOMPARE(grid.cell(1, colCode), QStringLiteral("   1"));   // the CODE cell keeps its leading blanks
        QCOMPARE(grid.cell(1, colSection), QStringLiteral("HE "));
        QCOMPARE(grid.cell(1, colQty), QStringLiteral("1"));
        QCOMPARE(grid.cell(1, colList), QStringLiteral("lstListLaboratory"));
        // Empty extras are accepted: the price, flag and remarks cells are simply left blank.
        QCOMPARE(AddOrderRow(grid, lab, b, 1, {}), 2);
        QCOMPARE(AddOrderRow(grid, lab, c, 2, {}), 3);
        QVERIFY(IsItemOrdered(grid, c));

        // Removing row 2 shifts URINALYSIS up into row 2. Removing it again returns false because
        // nothing matches.
        QVERIFY(RemoveOrderRow(grid, b));                 // a middle order: that row only
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.cell(2, colString), c);
        QVERIFY(!RemoveOrderRow(grid, b));
        QVERIFY(RemoveOrderRow(grid, a));
        QVERIFY(RemoveOrderRow(grid, c));                 // the only order: row 1 is blanked
        QCOMPARE(grid.rowCount(), 1);
        QVERIFY(grid.isEmpty());
        QVERIFY(!IsItemOrdered(grid, c));
    }

    // Double-click or Delete: a picker's row names its list item to untick (even while the picker
    // is hidden); a request window's row and the blank row name none.
    void removeGridRowUnticks()
    {
        OrderGrid grid;
        // A picker profile for heart-station exams; its list name is what comes back when the row
        // is removed.
        const ListProfile heart{QStringLiteral("lstListHS"), QStringLiteral("HS"), false, {}, {}};
        const QString ecg = ExamItemText(QStringLiteral("12-LEAD ECG"), QStringLiteral("HS "), QStringLiteral("7"));
        AddOrderRow(grid, heart, ecg, 4, {});
        // A row added directly with only department and description cells; its list cell stays
        // empty.
        QStringList requestRow(OrderColumns);
        requestRow[colDept] = QStringLiteral("CS");
        requestRow[colDescription] = QStringLiteral("Syringe 5cc");
        grid.addRow(requestRow);

        // Removing the request row gives no list to untick and leaves one row.
        const Untick fromRequest = RemoveGridRow(grid, 2);
        QVERIFY(fromRequest.listName.isEmpty());
        QCOMPARE(grid.rowCount(), 1);
        // The picker row gives back its list name, the index 4 it was added with, and its item
        // text, so the caller can untick it.
        const Untick fromPicker = RemoveGridRow(grid, 1);
        QCOMPARE(fromPicker.listName, QStringLiteral("lstListHS"));
        QCOMPARE(fromPicker.index, 4);
        QCOMPARE(fromPicker.item, ecg);
        QVERIFY(grid.isEmpty());
        QVERIFY(RemoveGridRow(grid, 1).listName.isEmpty());   // the blank row stays blank
        QCOMPARE(grid.rowCount(), 1);
    }
};

QTEST_MAIN(TestExamTexts)
#include "tst_exam_texts.moc"
