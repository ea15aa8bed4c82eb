// A user let loose on every window that types its lines into a grid: a seeded random walk of
// typing and pasting (sound numbers, hostile numbers, codes and text), Enter, Tab, Shift+Tab, the
// arrows, Home and End, F3 and Delete, clicks of the mouse on every kind of cell (on whatever lies
// there: the entry box where it lies over the cell) and on every box and button of the window
// (Save and Clear among them), each message answered as a user may answer it. After every action
// the walk checks what the user would check:
//  - each line's amount is its quantity times its price as the window rounds it (a package's line
//    keeps the amount its package stores while it shows the quantity and price stored; a line
//    marked stat is marked up);
//  - each line shown names an item (or a doctor) of its department, with that item's description
//    and price as the window's look-ups show it, or its stored package line's; the line of the
//    entry open under the box apart;
//  - the total is the sum of the amounts shown;
//  - what is typed never lands in a closed cell (only a look-up, a package's load, a button or
//    the program's own completion of an entry set those);
//  - an action answered by a refusal (in a refusal's words, or a pick list left without a choice
//    with the entry still open over its cell) leaves every cell of every line and the total as
//    they were, the cell under the box showing at most what it showed before the entry;
//  - at most one message for one action (questions apart);
//  - a click on a cell that takes typing, and Enter on the grid without a box, lay the box
//    there; once a package's lines show, the box is on the empty row after the lines with the
//    focus;
//  - a package's lines go only when rows are deleted or the lines are saved;
//  - a save first takes the open entry (the editor then says the grid is read): the lines it
//    stores are exactly the lines the grid showed as it was read, none left out, each an item of
//    its department.
// A failure names the window, the seed and the action, and prints the actions that bring it about
// (the shortest tail of the walk that still fails, from a window opened afresh under the seed's
// conditions) as a row for replay() below.
//
// The walk's user also types whole sound lines now and then (department, a code of the demo
// data, a quantity, each entered by Enter), whole batches (two packages and a stat line between
// them), fills in what a save needs (the doctor, a new package's code and name, and the lines the
// package builder would refuse, completed) and saves often once a line is complete. The
// assessment's package picker is answered with the odd package stored below, the supplies' pick
// list with the code typed. Each seed walks under conditions of its own: the hospital's stock
// switch on or off, the server's clock on a weekday morning, a weekday evening or a Saturday
// morning (the mark-ups of the time).
//
// CI runs each window's fixed seeds and number of actions. A developer's run:
//   one window:    ctest --test-dir build -R random_walk_frmCharge -V
//   a big run:     VELMOR_WALK_SEEDS=100-199 VELMOR_WALK_ACTIONS=20000 ctest --test-dir build -R random_walk_frm -j 3 -V
//                  (VELMOR_WALK_SEEDS takes seeds and ranges: "7", "100-199", "1-3,9,40"; a run
//                  longer than five minutes needs QTEST_FUNCTION_TIMEOUT=<milliseconds> and ctest's
//                  --timeout, and a trace of many actions "-maxwarnings 0" after the test's name)
//   each action:   VELMOR_WALK_TRACE=1 VELMOR_WALK_SEEDS=<the seed> VELMOR_WALK_ACTIONS=<the action + 1>
//                  ctest --test-dir build -R random_walk_<window> -V
//   going on:      VELMOR_WALK_GO_ON=1 keeps each failure and goes on from the window opened afresh
//                  (a fault met again, but for its numbers, is not shortened again)
//   a replay:      the failure prints the actions that bring it about, the seed first; give them as
//                  a row of replay_data() and run: tests_project tst_random_walk replay
// CI's run of each window asserts its reach: a save of lines checked, and each kind of refusal
// the window answers the walk with.
//
// Each window's walk runs as a test of its own:
// CTest part: frmAssessmentEntry walk:frmAssessmentEntry
// CTest part: frmBuild_Package_new walk:frmBuild_Package-new
// CTest part: frmBuild_Package_edit walk:frmBuild_Package-edit
// CTest part: frmAssessment walk:frmAssessment
// CTest part: frmReceivable walk:frmReceivable
// CTest part: frmOutpatient walk:frmOutpatient
// CTest part: frmCharge walk:frmCharge
// CTest part: frmCSREntry walk:frmCSREntry
// CTest part: frmPHEntry walk:frmPHEntry
// CTest part: frmRequest walk:frmRequest
// CTest part: replay replay
#include "charges/frmCharge.h"
#include "charges/rules/ChargeChecks.h"
#include "datasheet/rules/ExamOrders.h"
#include "platform/components/CodeList.h"
#include "platform/db/Recordset.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "platform/text/NumberText.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FloatingBoxEditor.h"
#include "packages/PackagePickers.h"
#include "requests/DatasheetLink.h"
#include "requests/frmRequest.h"
#include "support/Fixture.h"
#include "support/GridSaves.h"
#include "support/ReportSupport.h"
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <cmath>
#include <random>

using namespace testing;

namespace {

// One line of a grid, or one stored by a save (with its department, where the store keeps one).
struct Line {
    QString code, description;
    double quantity = 0, amount = 0;
    QString department = QString();
    QString key() const
    {
        return QStringLiteral("%1 | %2 | %3 | %4")
            .arg(code, description.toUpper(), text::formatNumber(quantity, QStringLiteral("0.00")),
                 text::formatNumber(amount, QStringLiteral("0.00")));
    }
};

// A window of the walk: how it opens ready for lines, its grid's columns, the codes a user types,
// and where its save writes.
struct WalkWindow {
    QString name;
    std::function<QWidget*(Fixture& f, std::vector<std::unique_ptr<QWidget>>& keep, int run)> open;
    QString grid;
    int department = 0;   // 0: none
    int code = 2, description = 3, quantity = 5, price = 4, amount = 6;   // price 0: none shown
    QList<int> lookups;   // cells whose Enter (or leave) looks the line up
    int packageCode = 0;  // the column holding the package a line came from
    bool packageLines = false;   // the grid shows a stored package's lines
    bool totalAdds = true;   // the total box shows the sum of the amounts
    // After a save that stored lines the total box keeps the amount saved (the new package's
    // amount, which the package builder keeps with its code and name) until a line shows an
    // amount again.
    bool totalKeptAfterSave = false;
    QStringList codes, departments;
    QStringList saveButtons;   // buttons that save besides those whose caption says Save
    QStringList typedAmounts;  // codes of lines typed by hand: the user types the amount, no item is looked up
    // An amount typed over a priced line stays as typed and sets the price shown to one of its
    // quantity's share, at the price column's scale: quantity x price may then miss the amount by
    // that rounding, but the price shown is the amount over the quantity.
    bool typedAmountSetsPrice = false;
    // A mark of what is stored (before an action), and the lines stored since that mark.
    std::function<QVariant(Fixture& f)> mark;
    std::function<QList<Line>(Fixture& f, const QVariant& mark)> storedSince;
    int actions = 0;      // per seed
    QList<quint32> seeds;
    // Sound lines as a user types them from the line's first cell (the department, or the code),
    // each value entered by Enter; the walk then types a quantity and enters it.
    QList<QStringList> lines;
    int firstColumn = 1;
    // What the user fills in before a save (the doctor, a new package's code and name), as
    // actions; "#" in a typed text stands for four digits of the walk's own.
    QStringList beforeSave;
    // Before a save the user completes each line the save would refuse (one that shows its
    // department without an item, a quantity and an amount), by typing a sound line over it.
    bool completesLines = false;
    bool storesDepartment = false;   // its stored lines name their department
    // Its save sends each line's description (the older assessment's hospital procedure takes
    // none, and stores a description of its own).
    bool storesDescription = true;
    // Enter refuses an emptied quantity ("Input quantity."), and every way of leaving it alike.
    bool refusesEmptiedQuantity = false;
    // What the user may do to bring lines back when the grid shows none (a package loaded again,
    // a new package begun); "#" as in beforeSave.
    QList<QStringList> reload;
    // What one of each item costs, where the grid shows no price (else learnt from the first
    // line of the item that shows a quantity).
    std::function<QHash<QString, double>(Fixture& f)> prices;
    // The department of every line, where no column shows one.
    QString ownDepartment;
    // The department an empty line's department cell takes as the box comes over it.
    QString prefilledDepartment;
    int stat = 0;   // the column of a line's stat mark (0: none): "Y" marks its amount up
    // Whole batches a user types now and then, each step as an action; "{entry}" stands for the
    // grid's entry row (the first that shows no code) as the step comes.
    QList<QStringList> batches;
    // The kinds of refusal the window's run answers the walk with, each at least once in CI.
    QStringList refusals;
};

// What a line of an item may show beside its code: the item's description (as any case) and
// the prices its look-ups may show.
struct ItemShown {
    QString description;
    QList<double> prices;
    bool pricedByHand = false;   // a doctor's fee: its amount is typed
};

// The items of the demo data by "DEPARTMENT CODE", as the windows' look-ups show them: the other
// revenue items at any of their class, intensive-care and HMO rates, and the examinations at any
// of their class rates, each also marked up by any of the hospital's time mark-ups; the stock
// items (also under each department that charges from their stock) at their in- and out-patient
// prices; the doctors, as either window names them, their fee typed. A stored package's lines
// apart: each shows its stored description at its amount over its quantity.
struct Catalogue {
    QHash<QString, QList<ItemShown>> items, packageLines;
    QList<double> statRates;   // the stat mark-ups, in percent
    bool holds(const QString& key) const { return items.contains(key) || packageLines.contains(key); }
};

QString itemKey(const QString& department, const QString& code)
{
    return department.trimmed().toUpper() + QLatin1Char(' ') + code.trimmed().toUpper();
}

// The lines of the packages stored now, by "DEPARTMENT CODE".
QHash<QString, QList<ItemShown>> storedPackageLines(Fixture& f)
{
    QHash<QString, QList<ItemShown>> lines;
    const db::Recordset packages = f.db().openRecordset(
        QStringLiteral("select RevenueID, ItemID, ItemDescription, Quantity, Amount from HEMODIALYSIS..tbhemopackage"));
    for (const QVariantList& row : packages.rows()) {
        const double quantity = row.value(3).toDouble();
        lines[itemKey(db::Recordset::toText(row.value(0)), db::Recordset::toText(row.value(1)))]
            << ItemShown{db::Recordset::toText(row.value(2)).trimmed(), {row.value(4).toDouble() / (quantity == 0 ? 1 : quantity)}};
    }
    return lines;
}

Catalogue demoCatalogue(Fixture& f)
{
    Catalogue c;
    const db::Recordset settings = f.db().openRecordset(QStringLiteral("select * from HEMODIALYSIS..tbHemo_settings"));
    QList<double> markUps{0};
    for (const char* rate : {"HolidayRate", "AfterFivePmRate", "WeekendRate", "WeekendAfterFive", "HolidayAndWeekend",
                             "HolidayAndAfterFivePmRate", "MaxMarkupRate"})
        markUps << settings.number(QString::fromLatin1(rate));
    for (const char* rate : {"HemoStatRate", "StatAndAfterFivePmRate", "StatAndWeekendRate", "MaxMarkupRate"})
        c.statRates << settings.number(QString::fromLatin1(rate));
    // Every column of a rate, each price marked up or not.
    const auto rated = [&](const QString& statement, bool markedUp) {
        const db::Recordset rs = f.db().openRecordset(statement);
        for (const QVariantList& row : rs.rows()) {
            ItemShown shown{db::Recordset::toText(row.value(2)).trimmed(), {}};
            for (int i = 3; i < rs.fieldCount(); ++i)
                if (!row.value(i).isNull() && rs.fieldNames().at(i).contains(QLatin1String("Rate"), Qt::CaseInsensitive))
                    for (double markUp : markedUp ? markUps : QList<double>{0})
                        shown.prices << row.value(i).toDouble() * (1 + markUp / 100);
            c.items[itemKey(db::Recordset::toText(row.value(0)), db::Recordset::toText(row.value(1)))] << shown;
        }
    };
    rated(QStringLiteral("select OtherSectionID, OtherRevenueID, OtherRevenue, * from BUILD_FILE..TbCoOtherRevenue"), true);
    rated(QStringLiteral("select 'LB', LabExamID, LabExamName, * from BUILD_FILE..tbcoLabExam"), true);
    rated(QStringLiteral("select 'XR', XrayExamID, XrayExam, * from BUILD_FILE..tbcoXrayExam"), true);
    rated(QStringLiteral("select 'US', ultraexamid, ultraexam, * from BUILD_FILE..tbcoultraexam"), true);
    rated(QStringLiteral("select 'CT', CTExamID, CTExam, * from BUILD_FILE..tbcoCTExam"), true);
    // A department that charges stock items by another's stock card (the hemodialysis medicines
    // and supplies) charges that department's items.
    const db::Recordset stock = f.db().openRecordset(QStringLiteral(
        "select RevenueID, ItemID, ItemName, SellingPriceIn, SellingPriceOut from INVENTORY..tbInvMaster"
        " union all select R.RevenueID, M.ItemID, M.ItemName, M.SellingPriceIn, M.SellingPriceOut from BUILD_FILE..tbCoRevenueCode R"
        " join INVENTORY..tbInvMaster M on M.RevenueID = R.StockCardRevenueID where R.RevenueID <> R.StockCardRevenueID"));
    for (const QVariantList& row : stock.rows())
        c.items[itemKey(db::Recordset::toText(row.value(0)), db::Recordset::toText(row.value(1)))]
            << ItemShown{db::Recordset::toText(row.value(2)).trimmed(), {row.value(3).toDouble(), row.value(4).toDouble()}};
    const db::Recordset doctors = f.db().openRecordset(QStringLiteral("select DoctorID, FirstName, LastName from BUILD_FILE..tbCoDoctor"));
    for (const QVariantList& row : doctors.rows()) {
        const QString first = db::Recordset::toText(row.value(1)).trimmed(), last = db::Recordset::toText(row.value(2)).trimmed();
        for (const QString& name : {QStringLiteral("(PF) DR. %1, %2").arg(last, first), QStringLiteral("DR. %1 %2").arg(first, last)})
            c.items[itemKey(QStringLiteral("MD"), db::Recordset::toText(row.value(0)))] << ItemShown{name, {}, true};
    }
    c.packageLines = storedPackageLines(f);
    return c;
}

// The numbers a developer gives for a run of the walk: VELMOR_WALK_SEEDS ("100-199", "7,12,40"
// or both, "1-3,9") and VELMOR_WALK_ACTIONS (actions per seed) stand for every window's own.
QList<quint32> seedsGiven()
{
    QList<quint32> seeds;
    for (const QString& part : qEnvironmentVariable("VELMOR_WALK_SEEDS").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList range = part.trimmed().split(QLatin1Char('-'));
        bool firstRead = false, lastRead = false;
        const quint32 first = range.value(0).trimmed().toUInt(&firstRead);
        const quint32 last = range.size() == 2 ? range[1].trimmed().toUInt(&lastRead) : first;
        if (!firstRead || range.size() > 2 || (range.size() == 2 && !lastRead) || last < first)
            qFatal("VELMOR_WALK_SEEDS: \"%s\" is neither a seed nor a range first-last", qPrintable(part));
        for (quint32 seed = first; seed <= last && seed >= first; ++seed)
            seeds << seed;
    }
    return seeds;
}
int actionsGiven()
{
    if (!qEnvironmentVariableIsSet("VELMOR_WALK_ACTIONS"))
        return 0;
    bool read = false;
    const int actions = qEnvironmentVariable("VELMOR_WALK_ACTIONS").trimmed().toInt(&read);
    if (!read || actions <= 0)
        qFatal("VELMOR_WALK_ACTIONS: \"%s\" is not a number of actions", qPrintable(qEnvironmentVariable("VELMOR_WALK_ACTIONS")));
    return actions;
}

// Lines written to a table since its key passed the mark.
struct StoredTable {
    QString table, id, description = QStringLiteral("Description");
    QString department = QStringLiteral("RevenueID");   // '' where the table names no department the grid showed
    QVariant mark(Fixture& f) const
    {
        return f.db().openRecordset(QStringLiteral("select max(%1) as Last from %2").arg(id, table)).number(QStringLiteral("Last"));
    }
    QList<Line> since(Fixture& f, const QVariant& mark) const
    {
        db::Recordset rs = f.db().openRecordset(
            QStringLiteral("select %4 as RevenueID, ItemID, %1 as Particular, Quantity, Amount from %2 where %3 > ? order by %3")
                .arg(description, table, id, department),
            {mark.toDouble()});
        QList<Line> lines;
        for (; !rs.eof(); rs.moveNext())
            lines.push_back({rs.text(QStringLiteral("ItemID")).trimmed(), rs.text(QStringLiteral("Particular")).trimmed(),
                             rs.number(QStringLiteral("Quantity")), rs.number(QStringLiteral("Amount")),
                             rs.text(QStringLiteral("RevenueID")).trimmed()});
        return lines;
    }
};

WalkWindow fromTable(WalkWindow w, const StoredTable& t)
{
    w.storesDepartment = true;
    w.mark = [t](Fixture& f) { return t.mark(f); };
    w.storedSince = [t](Fixture& f, const QVariant& m) { return t.since(f, m); };
    return w;
}

// A window whose save writes its lines to two tables (the receivable: charges, and its stock
// lines to the stock card).
WalkWindow fromTables(WalkWindow w, const StoredTable& first, const StoredTable& second)
{
    w.storesDepartment = true;
    w.mark = [first, second](Fixture& f) { return QVariant(QVariantList{first.mark(f), second.mark(f)}); };
    w.storedSince = [first, second](Fixture& f, const QVariant& m) {
        return first.since(f, m.toList().value(0)) + second.since(f, m.toList().value(1));
    };
    return w;
}

// The opener of the every-box test's grid of that window.
std::function<QWidget*(Fixture&, std::vector<std::unique_ptr<QWidget>>&, int)> gridSaveOpener(const QString& window, const QString& grid)
{
    for (const GridSave& g : gridSaves())
        if (g.window == window && g.grid == grid)
            return [g](Fixture& f, std::vector<std::unique_ptr<QWidget>>&, int run) { return g.open(f, run); };
    return {};
}

// Every stored package deleted since `kept` was read is stored again, as it was: a long run of
// the package builder's edit tab deletes the packages it loads.
void restorePackages(Fixture& f, const db::Recordset& kept)
{
    static const QString columns =
        QStringLiteral("PackageCode, PackageName, PackageType, PackageAmount, RevenueID, ItemID, ItemDescription, Quantity, Amount, EmployeeID, IsOptional");
    QSet<QString> deleted;
    for (const QVariantList& row : kept.rows()) {
        const QString code = db::Recordset::toText(row.value(0));
        if (!deleted.contains(code)
            && f.db().openRecordset(QStringLiteral("select count(*) as Lines from HEMODIALYSIS..tbhemopackage where PackageCode = ?"), {code})
                       .number(QStringLiteral("Lines"))
                   > 0)
            continue;
        deleted.insert(code);
        f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (%1) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(columns), row);
    }
}

// The packages the walk's user loads besides the demo's: one whose lines are not priced as
// quantity times a unit price of two decimals, one of two departments (Post Charges takes both
// in one batch), and one that lists one item on two lines, each its own quantity and amount.
void storeWalkPackages(Fixture& f)
{
    for (const auto& [package, name, amount, department, item, description, quantity, lineAmount] :
         {std::tuple{"PK66", "ODD PACKAGE", 1100.0, "OC", "OC003", "ODD PACKAGE LINE A", 300, 1000.0},
          std::tuple{"PK66", "ODD PACKAGE", 1100.0, "OC", "OC001", "ODD PACKAGE LINE B", 150, 100.0},
          std::tuple{"PK67", "ONE ITEM TWICE", 1100.0, "OC", "OC003", "ODD PACKAGE LINE A", 300, 1000.0},
          std::tuple{"PK67", "ONE ITEM TWICE", 1100.0, "OC", "OC003", "ODD PACKAGE LINE A", 150, 100.0},
          std::tuple{"PK65", "TWO DEPARTMENTS", 1180.0, "LB", "LB0045", "Creatinine", 1, 280.0},
          std::tuple{"PK65", "TWO DEPARTMENTS", 1180.0, "XR", "XR0010", "Chest PA", 2, 900.0}})
        f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType, PackageAmount,"
                                      " RevenueID, ItemID, ItemDescription, Quantity, Amount) values (?, ?, '0', ?, ?, ?, ?, ?, ?)"),
                       {QString::fromLatin1(package), QString::fromLatin1(name), amount, QString::fromLatin1(department),
                        QString::fromLatin1(item), QString::fromLatin1(description), quantity, lineAmount});
}

const QStringList kFloatingCodes{QStringLiteral("CBC"), QStringLiteral("CREA"), QStringLiteral("LB0001"), QStringLiteral("LB0045"),
                                 QStringLiteral("XR0010"), QStringLiteral("CS0220"), QStringLiteral("CS0101"), QStringLiteral("OC001"),
                                 QStringLiteral("OC002")};
const QStringList kFloatingDepartments{QStringLiteral("LB"), QStringLiteral("XR"), QStringLiteral("CS"), QStringLiteral("OC"),
                                       QStringLiteral("ZZ"), QStringLiteral("3")};

// Where a window's grid shows each part of a line (price 0: none shown), and the cells whose
// Enter (or leave) looks the line up.
struct Columns {
    int department = 0, code, description, quantity, price, amount;
    QList<int> lookups;
};
WalkWindow laidOut(WalkWindow w, const Columns& c)
{
    w.department = c.department;
    w.code = c.code;
    w.description = c.description;
    w.quantity = c.quantity;
    w.price = c.price;
    w.amount = c.amount;
    w.lookups = c.lookups;
    return w;
}

// A window of the every-box test on the floating box editor, walked from the base given.
WalkWindow floatingWindow(WalkWindow w, const QString& name, const QString& window, const QString& grid)
{
    w.name = name;
    w.grid = grid;
    w.open = gridSaveOpener(window, grid);
    return w;
}

QList<WalkWindow> walkWindows()
{
    QList<WalkWindow> all;
    const StoredTable cash{QStringLiteral("BILLING..tbCashAssessment"), QStringLiteral("AssessmentID")};
    const StoredTable older{QStringLiteral("HEMODIALYSIS..tbDorvanAssessment"), QStringLiteral("LineID")};
    const StoredTable charges{QStringLiteral("BILLING..tbBillCharges"), QStringLiteral("ChargeID")};
    const StoredTable packages{QStringLiteral("HEMODIALYSIS..tbhemopackage"), QStringLiteral("LineID"), QStringLiteral("ItemDescription")};
    const StoredTable logBook{QStringLiteral("CLINICAL_AREA..tbVelmorlogbook"), QStringLiteral("LogID")};
    const QList<quint32> seeds{1, 2, 3};
    const QString grdTable = QStringLiteral("grdTable");

    WalkWindow floating;
    floating.department = 1;
    floating.lookups = {1, 2};
    floating.codes = kFloatingCodes;
    floating.departments = kFloatingDepartments;
    floating.seeds = seeds;
    floating.actions = 1500;
    // What refuses an entry in every grid: the number reader (or the window's Enter), an item
    // already on another line, a code or a department that is none, a pick list left without a
    // choice, a save that stores nothing.
    floating.refusals = {QStringLiteral("number"), QStringLiteral("duplicate"), QStringLiteral("not found"), QStringLiteral("department"),
                         QStringLiteral("pick list cancelled"), QStringLiteral("save")};

    WalkWindow w = floatingWindow(floating, QStringLiteral("frmAssessmentEntry"), QStringLiteral("frmAssessmentEntry"), grdTable);
    w.packageCode = 13;
    w.stat = 11;
    // Its doctors' fees too, and the pharmacy's stock: an item of none, one of a few (6).
    w.codes << QStringLiteral("D001") << QStringLiteral("PH1021") << QStringLiteral("PH5120") << QStringLiteral("PH4410");
    w.departments << QStringLiteral("MD") << QStringLiteral("PH");
    w.lines = {{QStringLiteral("LB"), QStringLiteral("CBC")}, {QStringLiteral("LB"), QStringLiteral("CREA")},
               {QStringLiteral("CS"), QStringLiteral("CS0220")}, {QStringLiteral("MD"), QStringLiteral("D001")},
               {QStringLiteral("PH"), QStringLiteral("PH4410")}};
    // Now and then a supply typed twice, and more of a medicine than its stock.
    w.batches = {{QStringLiteral("cell {entry} 1"), QStringLiteral("retype CS"), QStringLiteral("key Enter"), QStringLiteral("retype CS0220"),
                  QStringLiteral("key Enter"), QStringLiteral("retype 1"), QStringLiteral("key Enter"), QStringLiteral("cell {entry} 1"),
                  QStringLiteral("retype CS"), QStringLiteral("key Enter"), QStringLiteral("retype CS0220"), QStringLiteral("key Enter")},
                 {QStringLiteral("cell {entry} 1"), QStringLiteral("retype PH"), QStringLiteral("key Enter"), QStringLiteral("retype PH4410"),
                  QStringLiteral("key Enter"), QStringLiteral("retype 8"), QStringLiteral("key Enter")}};
    w.beforeSave = {QStringLiteral("click txtDoctorID"), QStringLiteral("retype D001"), QStringLiteral("key Enter")};
    w.refusals << QStringLiteral("stock");
    all << fromTable(w, cash);

    // A new package: its code (one of its own, five characters at most) and its name, typed
    // before its lines (its lines open with its name) and again before each save; the lines the
    // save would refuse are completed first.
    const QStringList newPackage{QStringLiteral("click txtPackageCode"), QStringLiteral("retype W#"), QStringLiteral("click txtPackagename"),
                                 QStringLiteral("retype WALK PACKAGE")};
    w = floatingWindow(floating, QStringLiteral("frmBuild_Package-new"), QStringLiteral("frmBuild_Package"), grdTable);
    // The builder looks a line's item up among its department's other revenue items (the
    // laboratory's exams by their item codes, no supply).
    w.lines = {{QStringLiteral("LB"), QStringLiteral("LB0001")}, {QStringLiteral("LB"), QStringLiteral("LB0045")},
               {QStringLiteral("XR"), QStringLiteral("XR0010")}, {QStringLiteral("OC"), QStringLiteral("OC001")}};
    w.beforeSave = newPackage + QStringList{QStringLiteral("click optPackageType1")};
    w.completesLines = true;
    w.reload = {newPackage};
    w.totalKeptAfterSave = true;
    w.refusesEmptiedQuantity = true;
    all << fromTable(w, packages);

    w = floatingWindow(floating, QStringLiteral("frmBuild_Package-edit"), QStringLiteral("frmBuild_Package"), QStringLiteral("mshFgEditPackage"));
    // Its look-up ends an item it does not find in the pick list, without a word of its own.
    w.refusals.removeOne(QStringLiteral("not found"));
    w.refusesEmptiedQuantity = true;
    w.typedAmountSetsPrice = true;
    // The edit grid looks its items up as the new one does: an exam by its item code, the
    // hemodialysis supplies from their stock.
    w.lines = {{QStringLiteral("LB"), QStringLiteral("LB0001")}, {QStringLiteral("LB"), QStringLiteral("LB0045")},
               {QStringLiteral("KU"), QStringLiteral("CS0101")}};
    // The edit tab's amount box shows the package's stored amount (an HMO package's price).
    w.totalAdds = false;
    w.saveButtons = {QStringLiteral("cmdEditPack1"), QStringLiteral("cmdEditPack2")};   // Update and Add
    w.packageLines = true;
    for (const QString& package : {QStringLiteral("P0002"), QStringLiteral("P0001"), QStringLiteral("PK66")})
        w.reload << QStringList{QStringLiteral("click txtEditPack"), QStringLiteral("retype ") + package, QStringLiteral("key Enter")};
    all << fromTable(w, packages);

    w = floatingWindow(floating, QStringLiteral("frmAssessment"), QStringLiteral("frmAssessment"), grdTable);
    // A package typed by its code in the department cell puts its lines, which keep its name.
    w.departments << QStringLiteral("PK66") << QStringLiteral("P0001");
    w.packageCode = 13;
    w.refusesEmptiedQuantity = true;
    w.typedAmountSetsPrice = true;
    w.lines = {{QStringLiteral("LB"), QStringLiteral("LB0001")}, {QStringLiteral("LB"), QStringLiteral("LB0045")}, {QStringLiteral("XR"), QStringLiteral("XR0010")}, {QStringLiteral("OC"), QStringLiteral("OC001")}};
    w.beforeSave = {QStringLiteral("click txtDoctorID"), QStringLiteral("retype D0107"), QStringLiteral("key Enter")};
    w.storesDescription = false;
    all << fromTable(w, older);

    w = floatingWindow(floating, QStringLiteral("frmReceivable"), QStringLiteral("frmReceivable"), grdTable);
    w.refusesEmptiedQuantity = true;
    w.typedAmountSetsPrice = true;
    // Its price is typed after the code.
    w.lines = {{QStringLiteral("OC"), QStringLiteral("OC002"), QStringLiteral("450.00")},
               {QStringLiteral("LB"), QStringLiteral("LB0001"), QStringLiteral("350.00")},
               {QStringLiteral("XR"), QStringLiteral("XR0010"), QStringLiteral("450.00")}};
    // Its stock lines go to the stock card, which keeps neither the line's description nor its
    // department (it records the stock's kind).
    w.storesDescription = false;
    all << fromTables(w, charges, StoredTable{QStringLiteral("INVENTORY..tbInvStockcard"), QStringLiteral("SequenceNumber"), QStringLiteral("''"),
                                              QStringLiteral("''")});

    w = floatingWindow(floating, QStringLiteral("frmOutpatient"), QStringLiteral("frmOutpatient"), grdTable);
    // The department's own exams and the doctors' fees (MD) are what it takes.
    w.codes << QStringLiteral("OC001") << QStringLiteral("OC002") << QStringLiteral("OC003") << QStringLiteral("D0107")
            << QStringLiteral("D0131");
    // Its own department is the station's (the demo's "ON"), which an empty line's department cell
    // shows as the box comes over it.
    w.prefilledDepartment = QStringLiteral("ON");
    w.departments << QStringLiteral("MD") << QStringLiteral("md") << QStringLiteral("ON");
    w.lines = {{QStringLiteral("ON"), QStringLiteral("OC001")}, {QStringLiteral("ON"), QStringLiteral("OC002")}, {QStringLiteral("ON"), QStringLiteral("LB0001")},
               {QStringLiteral("MD"), QStringLiteral("D0107")}, {QStringLiteral("MD"), QStringLiteral("D0131")}};
    all << fromTable(w, charges);

    // Post Charges: department, item code, description, quantity, unit price, amount; a package
    // typed by its code in the department cell fills rows that keep their package and its amount.
    w = laidOut(WalkWindow{}, {1, 2, 3, 4, 5, 6, {1, 2}});
    w.name = QStringLiteral("frmCharge");
    // Print/Save prints the slip from the program's report files, as installed.
    w.open = [open = gridSaveOpener(QStringLiteral("frmCharge"), QStringLiteral("mshflexEntry"))](
                 Fixture& f, std::vector<std::unique_ptr<QWidget>>& keep, int run) {
        placeReportFiles(f);
        return open(f, keep, run);
    };
    w.grid = QStringLiteral("mshflexEntry");
    w.packageCode = 9;
    w.lines = {{QStringLiteral("LB"), QStringLiteral("LB0001")}, {QStringLiteral("OC"), QStringLiteral("OC002")}, {QStringLiteral("XR"), QStringLiteral("XR0010")}, {QStringLiteral("CS"), QStringLiteral("CS0101")}};
    w.codes = {QStringLiteral("LB0001"), QStringLiteral("LB0045"), QStringLiteral("XR0010"), QStringLiteral("OC001"),
               QStringLiteral("OC002"), QStringLiteral("OC003"), QStringLiteral("CS0101"), QStringLiteral("CS0305")};
    w.departments = {QStringLiteral("LB"), QStringLiteral("XR"), QStringLiteral("OC"), QStringLiteral("CS"), QStringLiteral("PK01"),
                     QStringLiteral("PK65"), QStringLiteral("PK66"), QStringLiteral("ZZ")};
    w.stat = 7;
    // Two packages in one batch, a line marked stat between them, and a line after them.
    w.batches = {{QStringLiteral("cell {entry} 1"), QStringLiteral("retype PK65"), QStringLiteral("key Enter"), QStringLiteral("cell {entry} 1"),
                  QStringLiteral("retype LB"), QStringLiteral("key Enter"), QStringLiteral("retype LB0001"), QStringLiteral("key Enter"),
                  QStringLiteral("retype 2"), QStringLiteral("key Enter"), QStringLiteral("retype Y"), QStringLiteral("key Enter"),
                  QStringLiteral("cell {entry} 1"), QStringLiteral("retype PK66"), QStringLiteral("key Enter"), QStringLiteral("cell {entry} 1"),
                  QStringLiteral("retype XR"), QStringLiteral("key Enter"), QStringLiteral("retype XR0010"), QStringLiteral("key Enter"),
                  QStringLiteral("retype 2"), QStringLiteral("key Enter")},
                 // More of a supply than its stock, and a stock code no item has.
                 {QStringLiteral("cell {entry} 1"), QStringLiteral("retype CS"), QStringLiteral("key Enter"), QStringLiteral("retype CS0410"),
                  QStringLiteral("key Enter"), QStringLiteral("retype 26"), QStringLiteral("key Enter"), QStringLiteral("cell {entry} 1"),
                  QStringLiteral("retype CS"), QStringLiteral("key Enter"), QStringLiteral("retype 9999"), QStringLiteral("key Enter")}};
    w.seeds = seeds;
    w.actions = 1000;
    w.refusals = floating.refusals + QStringList{QStringLiteral("stock")};
    all << fromTable(w, charges);

    // The supply and pharmacy requests: code, description, (dosage), quantity, amount; no price
    // shown (the amount is the item's price times the quantity).
    for (bool pharmacy : {false, true}) {
        w = laidOut(WalkWindow{}, {0, 1, 2, 4, 0, 5, {1, 3}});
        w.name = pharmacy ? QStringLiteral("frmPHEntry") : QStringLiteral("frmCSREntry");
        w.open = gridSaveOpener(w.name, QStringLiteral("mshflexEntry"));
        w.grid = QStringLiteral("mshflexEntry");
        w.codes = pharmacy ? QStringList{QStringLiteral("PH1021"), QStringLiteral("PH1150"), QStringLiteral("PH4410"), QStringLiteral("00")}
                           : QStringList{QStringLiteral("CS0410"), QStringLiteral("CS0101"), QStringLiteral("CS0305"), QStringLiteral("CS0512")};
        w.lines = pharmacy ? QList<QStringList>{{QStringLiteral("PH1021"), QStringLiteral("BID")}, {QStringLiteral("PH1150"), QStringLiteral("TID")}} : QList<QStringList>{{QStringLiteral("CS0410")}, {QStringLiteral("CS0101")}};
        w.ownDepartment = pharmacy ? QStringLiteral("PH") : QStringLiteral("CS");
        if (pharmacy) {
            w.departments = {QStringLiteral("BID"), QStringLiteral("TID"), QStringLiteral("OD")};
            w.typedAmounts = {QStringLiteral("00")};   // the row coded "00" is charged by its amount
        }
        // The demo in-patient's price.
        w.prices = [](Fixture& f) {
            QHash<QString, double> prices;
            const db::Recordset rs = f.db().openRecordset(QStringLiteral("select ItemID, SellingPriceIn from INVENTORY..tbInvMaster"));
            for (const QVariantList& row : rs.rows())
                prices.insert(db::Recordset::toText(row.value(0)).trimmed(), row.value(1).toDouble());
            return prices;
        };
        w.seeds = seeds;
        w.actions = 1000;
        // (No department is typed there.)
        w.refusals = floating.refusals + QStringList{QStringLiteral("stock")};
        w.refusals.removeOne(QStringLiteral("department"));
        all << fromTable(w, logBook);
    }

    // The exam request of the laboratory: code, description, quantity, amount (the rate).
    w = laidOut(WalkWindow{}, {0, 1, 2, 3, 0, 4, {1}});
    w.name = QStringLiteral("frmRequest");
    w.ownDepartment = QStringLiteral("LB");
    w.open = [](Fixture& f, std::vector<std::unique_ptr<QWidget>>& keep, int) -> QWidget* {
        program::state<SelectedPatient>(*f.program).SelectedIdNum = QStringLiteral("240102");
        program::state<SelectedPatient>(*f.program).RoomClassID = QStringLiteral("A");
        // The nurse comes back to the request from the datasheet: once its orders list several
        // examinations they have gone (sent, or taken off the list), and the laboratory's few
        // examinations can be requested again; until then an examination already listed is
        // refused as the user would see it.
        if (datasheet::orders::OrderGrid& orders = requests::datasheetOrders(*f.program); orders.rowCount() >= 4)
            orders.clear();
        keep.clear();
        auto window = std::make_unique<requests::frmRequest>(*f.program);
        window->txtDept->setText(QStringLiteral("LB"));
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->show();
        keep.push_back(std::move(window));
        return keep.back().get();
    };
    w.grid = QStringLiteral("mshflexEntry");
    w.codes = {QStringLiteral("1"), QStringLiteral("45"), QStringLiteral("46"), QStringLiteral("0")};
    // An examination of the laboratory's list, then its STAT mark; the number the walk types
    // after a line goes into its remarks.
    for (const char* code : {"1", "12", "45", "46", "47", "52", "9", "120"})
        w.lines << QStringList{QString::fromLatin1(code), w.lines.size() % 3 == 2 ? QStringLiteral("Y") : QStringLiteral("N")};
    w.saveButtons = {QStringLiteral("cmdOption(0)")};
    // The orders held (an empty list keeps one blank row, which the first order takes).
    w.mark = [](Fixture& f) {
        const datasheet::orders::OrderGrid& orders = requests::datasheetOrders(*f.program);
        return QVariant(orders.isEmpty() ? 0 : orders.rowCount());
    };
    w.storedSince = [](Fixture& f, const QVariant& mark) {
        datasheet::orders::OrderGrid& orders = requests::datasheetOrders(*f.program);
        QList<Line> lines;
        for (int r = mark.toInt() + 1; r <= orders.rowCount(); ++r) {
            namespace o = datasheet::orders;
            if (orders.cell(r, o::colCode).trimmed().isEmpty() && orders.cell(r, o::colDescription).trimmed().isEmpty())
                continue;   // the blank row of an empty list
            lines.push_back({orders.cell(r, o::colCode).trimmed(), orders.cell(r, o::colDescription).trimmed(),
                             text::leadingValue(orders.cell(r, o::colQty)), text::leadingValue(orders.cell(r, o::colAmount))});
        }
        return lines;
    };
    w.seeds = seeds;
    w.actions = 1000;
    // An examination no search finds ends in its pick list.
    // (A code the save finds not looked up no longer shows: its look-up is refused at Enter.)
    w.refusals = {QStringLiteral("number"), QStringLiteral("duplicate"), QStringLiteral("pick list cancelled")};
    all << w;
    // A developer's run: other seeds, or more actions.
    const QList<quint32> given = seedsGiven();
    const int actions = actionsGiven();
    for (WalkWindow& each : all) {
        if (!given.isEmpty())
            each.seeds = given;
        if (actions > 0)
            each.actions = actions;
    }
    return all;
}

// One action of the user, as a replayable text: "type 2 3", "retype 5" (Ctrl+A, then typed over
// the selection), "paste abc", "key Tab", "cell 2 5"
// (a click on the cell of row 2, column 5), "click cmdSave" (a click on the window's control of
// that name); "no:" before any of them answers its questions No (Cancel) instead of Yes (Ok).
struct Action {
    QString verb, argument;
    bool answerNo = false;
    QString text() const { return (answerNo ? QStringLiteral("no:") : QString()) + verb + QLatin1Char(' ') + argument; }
    static Action parse(QString t)
    {
        Action a;
        if (t.startsWith(QLatin1String("no:"))) {
            a.answerNo = true;
            t = t.mid(3);
        }
        const qsizetype space = t.indexOf(QLatin1Char(' '));
        a.verb = t.left(space);
        a.argument = space < 0 ? QString() : t.mid(space + 1);
        return a;
    }
};

const QList<std::pair<QString, Qt::Key>> kKeys{
    {QStringLiteral("Enter"), Qt::Key_Return}, {QStringLiteral("Tab"), Qt::Key_Tab},     {QStringLiteral("Shift+Tab"), Qt::Key_Backtab},
    {QStringLiteral("Up"), Qt::Key_Up},         {QStringLiteral("Down"), Qt::Key_Down},   {QStringLiteral("Left"), Qt::Key_Left},
    {QStringLiteral("Right"), Qt::Key_Right},   {QStringLiteral("Home"), Qt::Key_Home},   {QStringLiteral("End"), Qt::Key_End},
    {QStringLiteral("Delete"), Qt::Key_Delete}, {QStringLiteral("F3"), Qt::Key_F3},       {QStringLiteral("Backspace"), Qt::Key_Backspace},
    {QStringLiteral("Ctrl+A"), Qt::Key_A},      {QStringLiteral("Escape"), Qt::Key_Escape}};
// How often each key is drawn (Enter most, as a user enters every cell).
const QList<int> kKeyWeights{12, 5, 3, 3, 4, 2, 2, 1, 1, 1, 1, 2, 3, 1};

// Numbers, hostile numbers and text a user may type or paste.
const QStringList kSoundNumbers{QStringLiteral("1"),  QStringLiteral("2"),   QStringLiteral("3"),   QStringLiteral("5"),
                                QStringLiteral("8"),  QStringLiteral("12"),  QStringLiteral("2.5"), QStringLiteral(" 3 "),
                                QStringLiteral("4 "), QStringLiteral("1,000"), QStringLiteral("350.00"),
                                // just above a stock item's stock (a hundred and twenty, twenty-five)
                                QStringLiteral("121"), QStringLiteral("26")};
const QStringList kHostileNumbers{QStringLiteral("   "), QStringLiteral("1.005"), QStringLiteral("0.004"), QStringLiteral("0"),   QStringLiteral("-2"),
                                  QStringLiteral("99999999999"), QStringLiteral("2 3"), QStringLiteral("abc"), QStringLiteral("2+3"),
                                  QStringLiteral("1e5"),   QStringLiteral("1,5")};
const QStringList kStatMarks{QStringLiteral("Y"), QStringLiteral("N"), QStringLiteral("y"), QStringLiteral("X")};
const QStringList kHostile{QStringLiteral("O'BRIEN"), QStringLiteral("'; DROP TABLE X; --"), QStringLiteral("\""), QStringLiteral(";"),
                           QString(60, u'W'),         QString(),                              QStringLiteral("ZZ999"), QStringLiteral("%"),
                           QStringLiteral("6"),       QStringLiteral("37")};

// The kind of refusal a message tells (empty: none): an item already on another line, a
// quantity above the stock or an item out of it, a code no look-up finds, a department typed
// that is none (or none this grid takes), a save that stores nothing, a package not added, a
// number the reader or the window's Enter refuses.
QString refusalKind(const QString& told)
{
    static const QList<std::pair<QString, QStringList>> kinds{
        {QStringLiteral("duplicate"),
         {QStringLiteral("already selected"), QStringLiteral("Can't charge the same"), QStringLiteral("Can't request the same"),
          QStringLiteral("already in the Orders List"), QStringLiteral("previously added"), QStringLiteral("already entered a package")}},
        {QStringLiteral("stock"), {QStringLiteral("no stocks left"), QStringLiteral("stockOnhand"), QStringLiteral("no stock left")}},
        {QStringLiteral("department"),
         {QStringLiteral("Item does not exists."), QStringLiteral("Department Code Not Exist"), QStringLiteral("Invalid Department Code")}},
        {QStringLiteral("not found"),
         {QStringLiteral("Invalid Code"), QStringLiteral("Code Not Exist"), QStringLiteral("Code Does not Exist"),
          QStringLiteral("Record is inactive"), QStringLiteral("was not found"), QStringLiteral("Package Does not Exists")}},
        {QStringLiteral("save"),
         {QStringLiteral("no charges to save"), QStringLiteral("No Data to save"), QStringLiteral("is not complete"),
          QStringLiteral("has no quantity"), QStringLiteral("Can't Save"), QStringLiteral("no complete charges"),
          QStringLiteral("the quantity for the exam"), QStringLiteral("no requesting doctor"), QStringLiteral("not entered yet"),
          QStringLiteral("Please check your entry"), QStringLiteral("is Missing"), QStringLiteral("Cannot save zero amount")}},
        {QStringLiteral("package"), {QStringLiteral("was not added"), QStringLiteral("mix two or more packages")}},
        {QStringLiteral("number"),
         {QStringLiteral("Input quantity."), QStringLiteral("Invalid Quantity"), QStringLiteral("Quantity should be"),
          QStringLiteral("Unable to proceed"), QStringLiteral("proceed with zero"), QStringLiteral("Invalid Stat Code"),
          QStringLiteral("Please Enter Quantity"), QStringLiteral("is too long"), QStringLiteral("is not a quantity")}},
    };
    for (const auto& [kind, words] : kinds)
        for (const QString& word : words)
            if (told.contains(word, Qt::CaseInsensitive))
                return kind;
    // The number reader names the row.
    static const QRegularExpression reader(QStringLiteral("^Row \\d+: "));
    return reader.match(told).hasMatch() ? QStringLiteral("number") : QString();
}

// The conditions a seed walks under, the same at every run: the hospital's stock switch on for
// odd seeds, off for the others; the server's clock on a weekday morning, a weekday evening (the
// after-five mark-up) or a Saturday morning (the weekend mark-up, and the cash assessment's stat),
// by the seed, in a week of no holiday.
void walkConditions(Fixture& f, quint32 seed)
{
    program::hospital(*f.program).AllowZeroOnHand = seed % 2 ? QStringLiteral("1") : QStringLiteral("0");
    const int weekday = seed % 3 == 2 ? Qt::Saturday : Qt::Wednesday;
    const QTime time = seed % 3 == 0 ? QTime(10, 0) : seed % 3 == 1 ? QTime(18, 0) : QTime(7, 0);
    const db::Recordset holidays = f.db().openRecordset(QStringLiteral("select HolidayDate, isFixed from BUILD_FILE..tbcoHolidays"));
    const auto holiday = [&holidays](const QDate& day) {
        for (const QVariantList& row : holidays.rows()) {
            const QDate date = db::Recordset::toDateTime(row.value(0)).date();
            if (row.value(1).toInt() ? date.month() == day.month() && date.day() == day.day() : date == day)
                return true;
        }
        return false;
    };
    QDate day = QDate::currentDate().addDays(-7);
    while (day.dayOfWeek() != weekday || holiday(day))
        day = day.addDays(-1);
    f.server().setNow(QDateTime(day, time));
}

class Walk {
public:
    // `answerNo`: how the user answers the questions of the action under way; `cancels`: how many
    // pick lists the user has left without a choice.
    Walk(Fixture& f, const WalkWindow& w, bool& answerNo, const int& cancels, const int& modals, const Catalogue& catalogue)
        : m_f(f), m_w(w), m_catalogue(catalogue), m_answerNo(answerNo), m_cancels(cancels), m_modals(modals)
    {
    }
    ~Walk()
    {
        for (const QMetaObject::Connection& c : m_reading)
            QObject::disconnect(c);
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    struct Failure {
        int index = -1;   // the action after which a check failed
        QString what;
        int from = 0;     // the first action on the window as it was opened
    };

    // Opens the window afresh (a run of its own).
    bool open()
    {
        // Each opening is a run of its own (a new package takes a code of its own).
        static int run = 0;
        m_window = m_w.open(m_f, m_keep, ++run);
        if (!m_window)
            return false;
        QWidget* top = m_window->window();
        if (top->testAttribute(Qt::WA_DontShowOnScreen)) {
            top->hide();
            top->setAttribute(Qt::WA_DontShowOnScreen, false);
        }
        top->show();
        top->activateWindow();
        // The keys go where the focus is, and the focus moves only in the active window.
        if (!QTest::qWaitForWindowActive(top))
            return false;
        QCoreApplication::processEvents();
        m_grid = m_window->findChild<ui::FlexGrid*>(m_w.grid);
        m_floating = nullptr;
        m_entry = nullptr;
        for (ui::FloatingBoxEditor* e : m_window->findChildren<ui::FloatingBoxEditor*>())
            if (e->grid() == m_grid)
                m_floating = e;
        for (ui::EntryGridEditor* e : m_window->findChildren<ui::EntryGridEditor*>())
            if (e->grid() == m_grid)
                m_entry = e;
        m_total = m_floating ? m_floating->totalBox : nullptr;
        if (auto* charge = qobject_cast<charges::frmCharge*>(m_window))
            m_total = charge->txtTotal;
        // Each read of the grid by a command (a save, a print, a total), as the grid shows then; and
        // the reads of the window's other grids.
        for (const QMetaObject::Connection& c : m_reading)
            QObject::disconnect(c);
        m_reading.clear();
        for (ui::FloatingBoxEditor* e : m_window->findChildren<ui::FloatingBoxEditor*>())
            m_reading << QObject::connect(e, &ui::FloatingBoxEditor::gridRead, e, [this, own = e == m_floating] { own ? gridRead() : void(++m_foreignReads); });
        for (ui::EntryGridEditor* e : m_window->findChildren<ui::EntryGridEditor*>())
            m_reading << QObject::connect(e, &ui::EntryGridEditor::gridRead, e, [this, own = e == m_entry] { own ? gridRead() : void(++m_foreignReads); });
        m_reads.clear();
        m_handPriced.clear();
        m_advisedEnter = {};
        // The packages as stored now (an earlier walk on the same data may have saved some).
        m_catalogue.packageLines = storedPackageLines(m_f);
        const QPoint at = snapshot().under;
        m_origin = {at, at == QPoint() ? QString() : cell(at.y(), at.x())};
        m_mark = m_w.mark(m_f);
        m_unitPrices.clear();
        m_totalOfSave = false;
        m_pricedBy.clear();
        if (m_w.prices) {
            m_unitPrices = m_w.prices(m_f);
            for (auto it = m_unitPrices.cbegin(); it != m_unitPrices.cend(); ++it)
                m_pricedBy.insert(it.key(), QStringLiteral("its price"));
        }
        m_pending.clear();
        m_completions = 0;
        m_f.box.takeUnexpected();
        m_f.box.clear();
        return m_grid && (m_floating || m_entry);
    }

    // Draws `count` actions from the seed and runs them, checking after each; stops at the first
    // failure. The actions run are kept in `ran`.
    // With `goOn`, a failure is kept and the walk goes on from the window opened afresh; each
    // failure's `from` is the first action on that window.
    QList<Failure> walk(quint32 seed, int count, QStringList& ran, bool goOn = false)
    {
        std::mt19937 random(seed);
        QList<Failure> failures;
        int from = 0;
        for (int i = 0; i < count; ++i) {
            if (!alive() && !open())
                return failures << Failure{i, QStringLiteral("the window could not be opened again"), from};
            const Action a = draw(random);
            ran << a.text();
            m_traced = QStringLiteral("%1/%2 ").arg(seed).arg(i);
            if (const QString fault = step(a); !fault.isEmpty()) {
                failures << Failure{i, fault, from};
                if (!goOn || !open())
                    return failures;
                from = i + 1;
            }
        }
        m_traced.clear();
        return failures;
    }

    // Runs the actions on the window as it is; the first failure.
    Failure replay(const QStringList& actions)
    {
        m_traced.clear();
        for (int i = 0; i < actions.size(); ++i) {
            if (!alive() && !open())
                return {i, QStringLiteral("the window could not be opened again")};
            if (const QString fault = step(Action::parse(actions[i])); !fault.isEmpty())
                return {i, fault};
        }
        return {};
    }

    QString windowName() const { return m_w.name; }

    // What the walk went through: actions after which a line showed, lines entered (a line's
    // quantity changed), saves that stored lines, messages shown.
    struct Reach {
        int withLines = 0, entered = 0, saves = 0, saveClicks = 0, messages = 0;
        QMap<QString, int> refusals;   // the actions answered by a refusal, by its kind
        void add(const Reach& r)
        {
            withLines += r.withLines;
            entered += r.entered;
            saves += r.saves;
            saveClicks += r.saveClicks;
            messages += r.messages;
            for (auto it = r.refusals.cbegin(); it != r.refusals.cend(); ++it)
                refusals[it.key()] += it.value();
        }
    };
    const Reach& reach() const { return m_reach; }

private:
    bool alive() const { return m_window && m_window->isVisible() && m_grid; }

    bool showsLines() const
    {
        for (int r = 1; r < m_grid->Rows(); ++r)
            if (!cell(r, m_w.code).trimmed().isEmpty())
                return true;
        return false;
    }
    // A line shows its code, its quantity and its amount, and no entry is open on it.
    bool completeLine() const
    {
        const QPoint open = openEntry() ? boxCell() : QPoint();
        for (int r = 1; r < m_grid->Rows(); ++r)
            if (r != open.y() && !cell(r, m_w.code).trimmed().isEmpty() && !cell(r, m_w.quantity).trimmed().isEmpty()
                && !cell(r, m_w.amount).trimmed().isEmpty())
                return true;
        return false;
    }

    // What the user sees of the grid.
    QString cell(int r, int c) const { return c > 0 && r < m_grid->Rows() && c < m_grid->Cols() ? m_grid->TextMatrix(r, c) : QString(); }
    bool shownColumn(int c) const { return m_grid->colWidthTw(c) > 2; }
    bool closed(int c) const
    {
        if (m_floating)
            return m_floating->SKIP(c);
        return m_entry->ExcemptCol(c) || (m_entry->settings().skipCols && c < m_entry->SkipCol.size() && m_entry->SkipCol[c]);
    }
    // Whether a click on the column lays no box there (Post Charges passes the box over columns
    // it still opens at a click; the requests close their exempt ones).
    bool boxClosed(int c) const
    {
        if (m_floating)
            return m_floating->SKIP(c);
        if (m_entry->settings().style != ui::EntryGridSettings::Style::PostCharges)
            return m_entry->ExcemptCol(c);
        return m_entry->settings().skipCols && (c >= m_entry->SkipCol.size() || m_entry->SkipCol[c]);
    }
    QLineEdit* box() const { return m_floating ? m_floating->box() : m_entry->box(); }
    bool openEntry() const { return m_floating ? m_floating->hasOpenEntry() : m_entry->hasOpenEntry(); }
    // The cell the visible box lies over ({0, 0}: none).
    QPoint boxCell() const
    {
        QLineEdit* b = box();
        if (!b->isVisible())
            return {};
        const QPoint centre = b->geometry().center();
        for (int r = 1; r < m_grid->Rows(); ++r)
            for (int c = 1; c < m_grid->Cols(); ++c)
                if (shownColumn(c) && m_grid->cellRect(r, c, b->parentWidget()).contains(centre))
                    return {c, r};
        return {};
    }

    struct Snapshot {
        int rows = 0;
        QList<QStringList> cells;   // [row][column]
        int packageLines = 0;
        QPoint box;                 // the cell under the box (x: column)
        bool open = false;
        QPoint entry;               // the cell of the open entry (as the editor keeps it)
        QList<bool> closed;         // by column: the box does not open there
        QPoint current;             // the grid's current cell (x: column)
        QPoint under;               // the cell the shown box enters (the editor's entry cell)
        int takes = 0;              // entries the floating box editor has taken
        QList<Line> lines;
        QPointer<QWidget> focus;    // where the keys went
        QString boxText, total;
    };
    Snapshot snapshot() const
    {
        Snapshot s;
        s.rows = m_grid->Rows();
        s.box = boxCell();
        s.open = openEntry();
        if (m_floating) {
            s.entry = {m_floating->entry().column, m_floating->entry().row};
            s.takes = m_floating->entry().takes;
        } else {
            s.entry = {m_entry->entry().col, m_entry->entry().row};
        }
        s.total = m_total ? m_total->text() : QString();
        if (s.box != QPoint())
            s.under = s.entry.y() >= 1 && s.entry.y() < s.rows && s.entry.x() >= 1 ? s.entry : s.box;
        for (int r = 0; r < s.rows; ++r) {
            QStringList row;
            for (int c = 0; c < m_grid->Cols(); ++c)
                row << m_grid->TextMatrix(r, c);
            s.cells << row;
            // A package's line whose code is under the open entry is still the package's: where the
            // box's text shows in its cell as it is typed, the code it showed before the typing.
            const QString code = s.open && m_floating && s.under == QPoint(m_w.code, r) ? m_floating->shownBeforeEntry(r, m_w.code)
                                                                                        : cell(r, m_w.code);
            if (r > 0 && m_w.packageCode && !cell(r, m_w.packageCode).trimmed().isEmpty() && !code.trimmed().isEmpty())
                ++s.packageLines;
        }
        for (int c = 0; c < m_grid->Cols(); ++c)
            s.closed << boxClosed(c);
        s.current = {m_grid->Col(), m_grid->Row()};
        s.focus = QApplication::focusWidget();
        s.boxText = box()->isVisible() ? box()->text() : QString();
        for (int r = 1; r < s.rows; ++r)
            if (!cell(r, m_w.code).trimmed().isEmpty())
                s.lines.push_back({cell(r, m_w.code).trimmed(), cell(r, m_w.description).trimmed(),
                                   text::leadingValue(cell(r, m_w.quantity)), text::leadingValue(cell(r, m_w.amount))});
        return s;
    }

    // The controls a click reaches: the window's boxes and buttons that show (the grid's box
    // among them when it shows).
    QList<QWidget*> controls() const
    {
        QList<QWidget*> out;
        for (QWidget* w : m_window->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled() || w->objectName().isEmpty() || m_grid->isAncestorOf(w))
                continue;
            if (qobject_cast<QAbstractButton*>(w) || (qobject_cast<QLineEdit*>(w) && !static_cast<QLineEdit*>(w)->isReadOnly()))
                out << w;
        }
        return out;
    }

    // The save buttons among the controls (their caption says Save, or the window names them).
    QStringList saveButtons(const QList<QWidget*>& all) const
    {
        QStringList names;
        for (QWidget* w : all)
            if (auto* b = qobject_cast<QAbstractButton*>(w);
                b && (b->text().remove(QLatin1Char('&')).contains(QLatin1String("Save"), Qt::CaseInsensitive) || m_w.saveButtons.contains(b->objectName())))
                names << b->objectName();
        return names;
    }

    // The next action, drawn as a user acts: mostly typing what the cell under the box takes and
    // entering it, with every other key, click and text among them.
    Action draw(std::mt19937& random)
    {
        const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, qMax(1, n) - 1)(random)); };
        const auto any = [&pick](const QStringList& from) { return from.isEmpty() ? QString() : from[pick(from.size())]; };
        if (!m_pending.isEmpty())
            return takePending(random);
        // Now and then a whole batch of the window's.
        if (!m_w.batches.isEmpty() && pick(100) < 2) {
            m_pending << m_w.batches[pick(m_w.batches.size())];
            if (pick(2) == 0)
                queueSave(random);
            return takePending(random);
        }
        // A whole sound line now and then, typed into the entry row as a user types one: its
        // department and code looked up by Enter, then a quantity.
        if (!m_w.lines.isEmpty() && pick(100) < 5) {
            m_pending << queueLine(entryRow(), random);
            // Often saved at once.
            if (pick(3) == 0)
                queueSave(random);
            return takePending(random);
        }
        // A grid emptied (saved, cleared) is soon given lines again, so that they stay long enough
        // to be changed and saved.
        if (!m_w.reload.isEmpty() && !showsLines() && pick(3) == 0) {
            for (const QString& step : m_w.reload[pick(m_w.reload.size())])
                m_pending << (step.contains(QLatin1Char('#')) ? numbered(step, random) : step);
            return Action::parse(m_pending.takeFirst());
        }
        // Once a line is complete, a save comes often, after what the save needs is filled in.
        if (pick(100) < 8 && completeLine() && queueSave(random))
            return takePending(random);
        Action a;
        a.answerNo = pick(4) == 0;
        const bool inBox = box()->isVisible() && box()->hasFocus();
        const int column = boxCell().x();
        const int kind = pick(100);
        const int typing = inBox ? 50 : 10, keys = inBox ? 88 : 50, cells = inBox ? 95 : 85;
        if (!inBox && box()->isVisible() && !box()->objectName().isEmpty() && pick(5) == 0) {
            // Back in the box, which still lies over its cell.
            a.verb = QStringLiteral("click");
            a.argument = box()->objectName();
        } else if (kind < typing) {
            // Most often over what the box holds, as a user selects it first.
            const int how = pick(20);
            a.verb = how < 3 ? QStringLiteral("paste") : how < 8 ? QStringLiteral("type") : QStringLiteral("retype");
            // What the cell takes, most of the time; anything else now and then.
            const bool proper = pick(8) != 0;
            if (proper && column == m_w.code && !m_w.codes.isEmpty())
                a.argument = any(m_w.codes);
            else if (proper && column == m_w.department && !m_w.departments.isEmpty())
                a.argument = any(m_w.departments);
            else if (proper && m_w.stat && column == m_w.stat)
                a.argument = any(kStatMarks);
            else if (proper && (column == m_w.quantity || column == m_w.price || column == m_w.amount))
                a.argument = pick(3) != 0 ? any(kSoundNumbers) : any(kHostileNumbers);
            else
                a.argument = any(QList<QStringList>{kSoundNumbers, kHostileNumbers, m_w.codes, m_w.departments, kHostile}[pick(5)]);
        } else if (kind < keys) {
            int total = 0;
            for (int weight : kKeyWeights)
                total += weight;
            int k = pick(total);
            int i = 0;
            while (k >= kKeyWeights[i])
                k -= kKeyWeights[i++];
            a.verb = QStringLiteral("key");
            a.argument = kKeys[i].first;
        } else if (kind < cells) {
            // A cell of a row that shows, of any kind.
            QList<int> columns;
            for (int c = 1; c < m_grid->Cols(); ++c)
                if (shownColumn(c))
                    columns << c;
            a.verb = QStringLiteral("cell");
            a.argument = QStringLiteral("%1 %2").arg(1 + pick(m_grid->Rows() - 1)).arg(columns.isEmpty() ? 1 : columns[pick(columns.size())]);
            // Often the current cell itself, the box shown over it or not.
            if (pick(4) == 0 && m_grid->Row() >= 1 && columns.contains(m_grid->Col()))
                a.argument = QStringLiteral("%1 %2").arg(m_grid->Row()).arg(m_grid->Col());
        } else {
            const QList<QWidget*> all = controls();
            const QStringList saves = saveButtons(all);
            a.verb = QStringLiteral("click");
            if (!saves.isEmpty() && pick(3) == 0)
                a.argument = any(saves);
            else if (!all.isEmpty())
                a.argument = all[pick(all.size())]->objectName();
            else
                a = Action{QStringLiteral("key"), QStringLiteral("Enter"), a.answerNo};
        }
        return a;
    }

    // What the save needs filled in, then a click on a save button (false: none shows).
    bool queueSave(std::mt19937& random)
    {
        const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, qMax(1, n) - 1)(random)); };
        const QStringList saves = saveButtons(controls());
        if (saves.isEmpty())
            return false;
        if (m_w.completesLines)
            m_pending << kCompleteLines;
        for (const QString& step : m_w.beforeSave)
            m_pending << numbered(step, random);
        m_pending << (pick(8) == 0 ? QStringLiteral("no:click ") : QStringLiteral("click ")) + saves[pick(saves.size())];
        return true;
    }

    // The step with "#" standing for four digits of the walk's own (drawn for every step).
    static QString numbered(QString step, std::mt19937& random)
    {
        const int number = std::uniform_int_distribution<int>(0, 89999)(random);
        return step.replace(QLatin1Char('#'), QString::number(10000 + number).right(4));
    }

    // A sound line typed from the first cell of the row, each value entered by Enter, then a
    // quantity.
    QStringList queueLine(int row, std::mt19937& random)
    {
        const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, qMax(1, n) - 1)(random)); };
        QStringList steps{QStringLiteral("cell %1 %2").arg(row).arg(m_w.firstColumn)};
        for (const QString& value : m_w.lines[pick(m_w.lines.size())])
            steps << QStringLiteral("retype ") + value << QStringLiteral("key Enter");
        steps << QStringLiteral("retype ") + kSoundNumbers[pick(kSoundNumbers.size())] << QStringLiteral("key Enter");
        return steps;
    }

    // The next action of those under way. Before a save the lines it would refuse are completed,
    // one at a time, as they show then (three at the most).
    Action takePending(std::mt19937& random)
    {
        while (m_pending.first() == kCompleteLines) {
            m_pending.removeFirst();
            const int row = lineToComplete();
            if (row > 0 && m_completions++ < 3) {
                m_pending = completion(row, random) << kCompleteLines << m_pending;
                break;
            }
            m_completions = 0;
        }
        // The entry row as the step comes.
        return Action::parse(m_pending.takeFirst().replace(QLatin1String("{entry}"), QString::number(rowAfterLines())));
    }

    // The row after the last line (the last row at the most), where the next line goes.
    int rowAfterLines() const
    {
        int row = m_grid->Rows() - 1;
        while (row > 1 && cell(row - 1, m_w.code).trimmed().isEmpty())
            --row;
        return row;
    }

    // The empty row after every row that shows anything (a line begun, its department alone,
    // included), the last row at the most: where the box waits once a package's lines are placed.
    int emptyRowAfterLines() const
    {
        const auto showsNothing = [this](int r) {
            for (int c : {m_w.department, m_w.code, m_w.description, m_w.quantity, m_w.price, m_w.amount})
                if (!cell(r, c).trimmed().isEmpty())
                    return false;
            return true;
        };
        int row = m_grid->Rows() - 1;
        while (row > 1 && showsNothing(row - 1))
            --row;
        return row;
    }

    // The grid's entry row: the first that shows no code (the last row at the most).
    int entryRow() const
    {
        int row = 1;
        while (row < m_grid->Rows() - 1 && !cell(row, m_w.code).trimmed().isEmpty())
            ++row;
        return row;
    }

    // A row that shows a department without a whole line (its item, a quantity and an amount),
    // which a save refuses: the one the box is over first; 0: none.
    int lineToComplete() const
    {
        const auto incomplete = [this](int r) {
            return !cell(r, m_w.department).trimmed().isEmpty()
                   && (cell(r, m_w.code).trimmed().isEmpty() || text::leadingValue(cell(r, m_w.quantity)) == 0
                       || text::leadingValue(cell(r, m_w.amount)) == 0);
        };
        if (const int r = boxCell().y(); r > 0 && incomplete(r))
            return r;
        for (int r = 1; r < m_grid->Rows(); ++r)
            if (incomplete(r))
                return r;
        return 0;
    }

    // A user's completion of the row: a sound line of its department whose item no other row
    // shows, typed from the item's cell where the box waits there for one, else from the row's
    // first cell; then a quantity (or what the cell the box goes to takes).
    QStringList completion(int row, std::mt19937& random)
    {
        const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, qMax(1, n) - 1)(random)); };
        const QString department = cell(row, m_w.department).trimmed();
        QList<QStringList> fit, unshown;
        for (const QStringList& line : m_w.lines) {
            bool shown = false;
            for (int r = 1; r < m_grid->Rows(); ++r)
                shown = shown || (r != row && cell(r, m_w.code).trimmed().compare(line.value(1), Qt::CaseInsensitive) == 0);
            if (shown)
                continue;
            unshown << line;
            if (line.value(0).compare(department, Qt::CaseInsensitive) == 0)
                fit << line;
        }
        const QList<QStringList>& from = !fit.isEmpty() ? fit : !unshown.isEmpty() ? unshown : m_w.lines;
        QStringList line = from[pick(from.size())];
        QStringList steps;
        if (boxCell() == QPoint(m_w.code, row) && line.value(0).compare(department, Qt::CaseInsensitive) == 0)
            line.removeFirst();   // the box waits over the item's cell
        else
            steps << QStringLiteral("cell %1 %2").arg(row).arg(m_w.firstColumn);
        for (const QString& value : line)
            steps << QStringLiteral("retype ") + value << QStringLiteral("key Enter");
        steps << QStringLiteral("retype ") + kSoundNumbers[pick(kSoundNumbers.size())] << QStringLiteral("key Enter");
        return steps;
    }

    // Ctrl+A as the keyboard gives it: the key with its control character (QTest would give it
    // the letter's text).
    static void selectAll(QWidget* focus)
    {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
            QCoreApplication::sendEvent(focus, &key);
        }
    }

    // A click of the mouse at a place of the window, on whatever lies there (the entry box, where
    // it lies over the cell): the button pressed and released.
    // Answers the widget the click reached (what lies at the place: a panel the window shows
    // over the grid takes a click meant for the cell below it).
    QWidget* clickAt(const QPoint& place)
    {
        QWidget* top = m_window->window();
        QPointer<QWidget> under = top->childAt(place);
        if (!under)
            under = top;
        QWidget* reached = under;
        const QPoint at = under->mapFrom(top, place);
        QTest::mousePress(under, Qt::LeftButton, {}, at);
        // The press may have closed the window, or moved what lies there (a message, a dialog).
        if (under && under->isVisible())
            QTest::mouseRelease(under, Qt::LeftButton, {}, at);
        return reached;
    }

    // Runs the action as the user does it.
    void act(const Action& a)
    {
        // The user works in the window: back in it after a dialog or a message took the focus.
        QWidget* top = m_window->window();
        if (!top->isActiveWindow()) {
            top->activateWindow();
            if (!QTest::qWaitForWindowActive(top))
                qWarning("the window could not be made active again");
        }
        QWidget* focus = QApplication::focusWidget();
        if (!focus || (focus != m_window && !m_window->isAncestorOf(focus)))
            focus = m_window->focusWidget() ? m_window->focusWidget() : m_window.data();
        // Text is typed into a box or the grid; a button that has the focus takes no text (its
        // space bar would press it once for each blank).
        const bool takesText = qobject_cast<QLineEdit*>(focus) || qobject_cast<ui::FlexGrid*>(focus);
        m_keyedInto = focus;
        m_keyedAt = boxCell();
        const bool typing = a.verb == QLatin1String("type") || a.verb == QLatin1String("retype");
        if ((typing || a.verb == QLatin1String("paste")) && !takesText) {
            // nothing
        } else if (typing) {
            if (a.verb == QLatin1String("retype"))
                selectAll(focus);
            QTest::keyClicks(focus, a.argument);
        } else if (a.verb == QLatin1String("paste")) {
            QApplication::clipboard()->setText(a.argument);
            QTest::keySequence(focus, QKeySequence::Paste);
        } else if (a.verb == QLatin1String("key")) {
            for (const auto& [name, key] : kKeys)
                if (name == a.argument) {
                    if (key == Qt::Key_Backtab)
                        QTest::keyClick(focus, key, Qt::ShiftModifier);
                    else if (key == Qt::Key_A)
                        selectAll(focus);
                    else
                        QTest::keyClick(focus, key);
                }
        } else if (a.verb == QLatin1String("cell")) {
            const QStringList at = a.argument.split(QLatin1Char(' '));
            const int r = at.value(0).toInt(), c = at.value(1).toInt();
            m_cellReached = false;
            if (r >= 1 && r < m_grid->Rows() && c >= 1 && c < m_grid->Cols()) {
                m_grid->scrollTo(m_grid->model()->index(r - 1, c - 1));
                const QRect rect = m_grid->cellRect(r, c, m_grid->viewport());
                if (m_grid->viewport()->rect().contains(rect.center())) {
                    // (What lay over the cell took the click unless it was the grid or its box.)
                    QWidget* reached = clickAt(m_grid->viewport()->mapTo(top, rect.center()));
                    m_cellReached = reached == m_grid->viewport() || reached == box() || m_grid->isAncestorOf(reached);
                }
            }
        } else if (a.verb == QLatin1String("click")) {
            for (QWidget* w : controls())
                if (w->objectName() == a.argument) {
                    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
                    break;
                }
        }
        QCoreApplication::processEvents();
    }

    // The action, then every check; the fault found, or nothing.
    QString step(const Action& a)
    {
        const Snapshot before = snapshot();
        const qsizetype shownBefore = m_f.box.shown.size();
        const int cancelsBefore = m_cancels;
        const int modalsBefore = m_modals;
        const QPointer<QWidget> focusBefore = windowFocus();
        m_answerNo = a.answerNo;
        const QVariant mark = m_w.mark(m_f);
        const QStringList savesBefore = saveButtons(controls());
        const QString boxName = box()->objectName();
        const QPointer<QWidget> boxBefore = box();
        const int foreignReads = m_foreignReads;
        m_reads.clear();
        m_stepBefore = &before;
        act(a);
        m_stepBefore = nullptr;
        QStringList faults;
        // Messages: at most one for one action; questions are the user's to answer.
        QStringList told;
        for (qsizetype i = shownBefore; i < m_f.box.shown.size(); ++i)
            if (m_f.box.shown[i].buttons == ui::Buttons::Ok)
                told << m_f.box.shown[i].text;
        m_reach.messages += int(m_f.box.shown.size() - shownBefore);
        if (told.size() > 1)
            faults << QStringLiteral("%1 messages for one action: %2").arg(told.size()).arg(told.join(QStringLiteral(" | ")));
        m_f.box.takeUnexpected();
        // The refusals that answered the action: a message in a refusal's words, or a pick list
        // left without a choice.
        // What answers a click on another control of the window (a doctor's box, a search) is the
        // grid's only where the click went no further: the box kept its cell and the focus.
        const bool inGrid = before.focus && (before.focus == boxBefore || before.focus == m_grid);
        const bool gridAction = a.verb == QLatin1String("cell") || (a.verb != QLatin1String("click") && inGrid) || a.argument == boxName
                                || (a.verb == QLatin1String("click") && savesBefore.contains(a.argument))
                                || (alive() && before.box != QPoint() && boxCell() == before.box && box()->hasFocus());
        QStringList refusals;
        for (const QString& t : told)
            if (const QString kind = refusalKind(t); gridAction && !kind.isEmpty() && !refusals.contains(kind))
                refusals << kind;
        // A pick list left without a choice refuses what was typed when the entry stays open over
        // its cell (another look-up may find the item all the same).
        if (m_cancels > cancelsBefore && gridAction && before.box != QPoint() && alive() && boxCell() == before.box
            && !(m_floating && m_floating->entry().takes != before.takes))
            refusals << QStringLiteral("pick list cancelled");
        // A message told while the entry under the box was not taken: the box still over its cell,
        // what was typed there neither taken nor put back.
        if (refusals.isEmpty() && !told.isEmpty() && gridAction && m_floating && before.open && before.box != QPoint() && alive()
            && boxCell() == before.box && m_floating->entry().takes == before.takes)
            refusals << QStringLiteral("entry not taken");
        for (const QString& kind : refusals)
            ++m_reach.refusals[kind];
        faults << checkSaves(a, before, mark, savesBefore, told, m_foreignReads > foreignReads);
        // What the user no longer sees is not checked (the window closed, or shows another list).
        if (!alive() || !m_grid->isVisible())
            return faults.join(QStringLiteral("\n"));
        const Snapshot after = snapshot();
        if (qEnvironmentVariableIsSet("VELMOR_WALK_TRACE")) {
            for (qsizetype i = shownBefore; i < m_f.box.shown.size(); ++i)
                qInfo("  said: %s", qPrintable(m_f.box.shown[i].text));
            QWidget* focus = QApplication::focusWidget();
            // Every row that holds something, by its number.
            QStringList rows;
            for (int r = 1; r < after.rows; ++r)
                if (!after.cells[r].mid(1).join(QString()).trimmed().isEmpty())
                    rows << QStringLiteral("%1 [%2]").arg(r).arg(after.cells[r].mid(1).join(QLatin1Char('|')));
            qInfo("%s%s -> focus %s, box %s at (%d, %d) \"%s\", current (%d, %d), %s", qPrintable(m_traced), qPrintable(a.text()),
                  focus ? qPrintable(focus->objectName()) : "none", box()->isVisible() ? "shown" : "hidden", after.box.y(), after.box.x(),
                  qPrintable(box()->text()), m_grid->Row(), m_grid->Col(), qPrintable(rows.join(QStringLiteral(" "))));
        }
        if (!after.lines.isEmpty())
            ++m_reach.withLines;
        // The total is the grid's again once a line shows an amount (a department or an item
        // typed alone leaves it as it stood).
        for (int r = 1; r < after.rows && m_totalOfSave; ++r)
            if (!after.cells[r].value(m_w.code).trimmed().isEmpty() && !after.cells[r].value(m_w.amount).trimmed().isEmpty())
                m_totalOfSave = false;
        for (int r = 1; r < qMin(before.rows, after.rows); ++r)
            if (before.cells[r][m_w.quantity] != after.cells[r][m_w.quantity] && !(after.open && after.box.y() == r))
                ++m_reach.entered;
        learnHandPrices(a.verb != QLatin1String("type") && a.verb != QLatin1String("retype") && a.verb != QLatin1String("paste"), before,
                        after);
        faults << checkLines(after);
        faults << checkItems(after, after.open ? after.entry.y() : 0);
        if (!refusals.isEmpty())
            faults << checkRefused(refusals, before, after);
        faults << checkEmptiedQuantities(a, after);
        faults << checkClosedCells(a, before, after);
        faults << checkBoxLaid(a, before, after, told.isEmpty() && refusals.isEmpty());
        faults << checkFocus(a, focusBefore, m_modals > modalsBefore, told);
        faults << checkWords(a, before, after, told, refusals);
        const bool deletes = a.verb == QLatin1String("click") || a.argument == QLatin1String("F3") || a.argument == QLatin1String("Delete");
        // Another department or item typed over a package's line and entered takes that line
        // out of the package (the user's own choice).
        const bool retyped = (a.verb == QLatin1String("key") || a.verb == QLatin1String("cell")) && before.open
                             && m_w.lookups.contains(before.box.x()) && before.box.y() >= 1 && before.box.y() < before.rows
                             && !before.cells[before.box.y()].value(m_w.packageCode).trimmed().isEmpty()
                             && before.boxText.trimmed().compare(
                                    // (where the box's text shows in its cell, the cell as it showed before the typing)
                                    (m_origin.first == before.box ? m_origin.second : before.cells[before.box.y()].value(before.box.x())).trimmed(),
                                    Qt::CaseInsensitive) != 0
                             && after.packageLines == before.packageLines - 1;
        if (after.packageLines < before.packageLines && after.rows >= before.rows && m_reads.isEmpty() && !deletes && !retyped)
            faults << QStringLiteral("%1 of a package's lines gone without a delete or a save").arg(before.packageLines - after.packageLines);
        // The text a cell under the box showed before anything was typed over it: what a refusal
        // may show there again. What is typed never becomes the cell's own (a box that came over
        // its cell with the typing: the cell as it showed before).
        // Backspace or Delete in the box, which stays over its cell, edits what is typed there as
        // typing does (a department emptied so is no entry of the editor's, but is typed).
        const bool typing = a.verb == QLatin1String("type") || a.verb == QLatin1String("retype") || a.verb == QLatin1String("paste")
                            || (a.verb == QLatin1String("key") && (a.argument == QLatin1String("Backspace") || a.argument == QLatin1String("Delete"))
                                && before.focus && before.focus == boxBefore && before.box != QPoint() && after.box == before.box
                                && after.rows == before.rows)
                            // (Also where the window, made active again after a dialog, laid the box
                            // over its cell just before the key reached it: the cell showed then
                            // what it showed before the action.)
                            || (a.verb == QLatin1String("key") && (a.argument == QLatin1String("Backspace") || a.argument == QLatin1String("Delete"))
                                && m_keyedInto && m_keyedInto == boxBefore && m_keyedAt != QPoint() && after.box == m_keyedAt
                                && after.rows == before.rows);
        // A key that only moves the caret in the box (which stays over its cell with its text)
        // enters nothing: what was typed there before it is still being typed.
        const bool caret = a.verb == QLatin1String("key")
                           && (a.argument == QLatin1String("Left") || a.argument == QLatin1String("Right")
                               || a.argument == QLatin1String("Home") || a.argument == QLatin1String("End"))
                           && before.focus && before.focus == boxBefore && after.focus == before.focus && before.box != QPoint()
                           && after.box == before.box && after.boxText == before.boxText && after.rows == before.rows;
        if (after.under == QPoint())
            m_origin = {};
        else if (caret && after.under == m_origin.first)
            ;
        else if (after.under != m_origin.first)
            m_origin = {after.under, (typing && before.rows == after.rows ? before : after).cells[after.under.y()][after.under.x()]};
        // (A command that took the open entry as it read the grid entered what was typed there: the
        // cell shows what was entered, and that is what a later refusal may show again.)
        else if (!typing && !m_reads.isEmpty() && !after.open)
            m_origin.second = after.cells[after.under.y()][after.under.x()];
        else if (!typing && !after.open
                 // (An entry ended, or the cell written: what the box shows again over a cell that
                 // shows it, by an action that changed neither, is no entry.)
                 && (before.open || before.rows != after.rows
                     || before.cells[after.under.y()].value(after.under.x()) != after.cells[after.under.y()][after.under.x()])
                 // (Blanks typed over an empty cell are no entry of the editor's, but are typed.)
                 && !(m_origin.second.trimmed().isEmpty() && after.cells[after.under.y()][after.under.x()].trimmed().isEmpty()))
            m_origin.second = after.cells[after.under.y()][after.under.x()];
        return faults.join(QStringLiteral("\n"));
    }

    // A click on a cell that takes typing lays the box over that row (the window may send it to
    // the row's first cell); Enter on the grid without a box lays it over the current cell; once a
    // package's lines show, the box lies on the empty row after the lines (a line begun among
    // them), with the focus, for the next line.
    // `quiet`: the action was answered by no message (a refusal keeps the box where it was).
    QStringList checkBoxLaid(const Action& a, const Snapshot& before, const Snapshot& after, bool quiet) const
    {
        QStringList faults;
        const auto where = [](const Snapshot& s) {
            return s.box == QPoint() ? QStringLiteral("hidden") : QStringLiteral("over (%1, %2)").arg(s.box.y()).arg(s.box.x());
        };
        // (A cell that takes no typing, before the click or after what the click entered, shows no
        // box; the window may pass the box on from a cell it fills itself.)
        const auto open = [&](int c) {
            return c >= 1 && c < before.closed.size() && c < after.closed.size() && !before.closed[c] && !after.closed[c] && shownColumn(c);
        };
        if (quiet && a.verb == QLatin1String("cell") && m_cellReached && after.rows == before.rows && m_grid->isEnabled()) {
            const int r = a.argument.section(QLatin1Char(' '), 0, 0).toInt(), c = a.argument.section(QLatin1Char(' '), 1, 1).toInt();
            // (A grid that sends a click on a filled cell of certain columns to the row's first
            // cell puts the box away there; the cell may have been filled by the entry the click
            // took as the box left its cell.)
            const bool putAway = m_floating && m_floating->settings().resetToFirstColumn && m_floating->settings().clickToFirstColumn.contains(c)
                                 && (!before.cells[r].value(c).isEmpty()
                                     || (r < after.rows && !after.cells[r].value(c).isEmpty() && after.current == QPoint(1, r)));
            if (r >= 1 && r < before.rows && open(c) && after.box == QPoint() && !putAway)
                faults << QStringLiteral("a click on the cell (%1, %2) left the box hidden").arg(r).arg(c);
        }
        // (The window may pass the box on from the cell as any arrival there does, as the package
        // builder does from a price its item fixes: the box then lies further along the row, and
        // the line shows what it showed.)
        const int enterRow = before.current.y();
        const bool passedOn = after.box.y() == enterRow && after.box.x() > before.current.x() && enterRow >= 1
                              && enterRow < before.rows && enterRow < after.rows && after.cells[enterRow] == before.cells[enterRow];
        if (quiet && a.verb == QLatin1String("key") && a.argument == QLatin1String("Enter") && before.box == QPoint()
            && before.focus == m_grid && open(before.current.x()) && after.box != before.current && !passedOn)
            faults << QStringLiteral("Enter on the grid laid the box %1, not over the current cell (%2, %3)")
                          .arg(where(after))
                          .arg(before.current.y())
                          .arg(before.current.x());
        // The focus may follow a click on another control, where the user sent it.
        QWidget* focus = m_window->window()->focusWidget();
        const bool toControl = a.verb == QLatin1String("click") && a.argument != box()->objectName();
        // (Text typed into a package line's code, where the cell shows the box's text, adds no lines.)
        const bool typed = a.verb == QLatin1String("type") || a.verb == QLatin1String("retype") || a.verb == QLatin1String("paste");
        if (!typed && after.packageLines > before.packageLines && (after.box.y() != emptyRowAfterLines() || (focus != box() && !toControl)))
            faults << QStringLiteral("after a package's lines the box is %1 (the empty row after the lines is %2), the focus on %3")
                          .arg(where(after))
                          .arg(emptyRowAfterLines())
                          .arg(focus ? focus->objectName() : QStringLiteral("nothing"));
        return faults;
    }

    // Where the keys go in the window: its focus, or the one it gives back once it is active again.
    QWidget* windowFocus() const
    {
        QWidget* top = m_window->window();
        QWidget* focus = top->isActiveWindow() ? QApplication::focusWidget() : top->focusWidget();
        return focus && focus->window() == top ? focus : nullptr;
    }

    // The keyboard focus after every action (an entry, a refusal, a pick list, a message) is in
    // the box over its cell, or where the action itself sent it: Tab and Shift+Tab anywhere, the
    // control clicked (unless it opened a pick list, after which the focus is back in the box), a
    // box the window's command goes on to for the user to fill, the grid after a click on a cell
    // or a key on the grid, the control the user was working in. Never in a box that takes no
    // typing (the total) by an entry, in the box while it is hidden, nor on a button the user did
    // not click (but Save, after the last line the grid takes).
    QStringList checkFocus(const Action& a, QWidget* focusBefore, bool picked, const QStringList& told) const
    {
        // (A message or a list the action showed may still hold the activation: the focus the
        // window gives back once it is active again.)
        QWidget* focus = windowFocus();
        if (!focus)
            return {};
        const QString name = focus->objectName().isEmpty() ? QString::fromLatin1(focus->metaObject()->className()) : focus->objectName();
        if (focus == box())
            return box()->isVisible() && boxCell() != QPoint() ? QStringList() : QStringList{QStringLiteral("the focus is in the box, which lies over no cell")};
        if (a.verb == QLatin1String("key") && (a.argument == QLatin1String("Tab") || a.argument == QLatin1String("Shift+Tab")))
            return {};
        const bool click = a.verb == QLatin1String("click") && a.argument != box()->objectName();
        // (A grid that takes no typing now, its frame disabled until a patient or a package is
        // chosen, leaves the focus where the click sent it.)
        if (click && focus->objectName() == a.argument && (!picked || !m_grid->isEnabled()))
            return {};
        // (Keys and typing in another control of the window, where the user went: the control's
        // own keys may send the focus on, as Tab does.)
        if (a.verb != QLatin1String("cell") && !click && focusBefore && focusBefore != box() && focusBefore != m_grid)
            return {};
        // (A click meant for a cell that reached what lies over the grid, or a grid that takes no
        // clicks.)
        if (a.verb == QLatin1String("cell") && (!m_cellReached || !m_grid->isEnabled()))
            return {};
        // (Esc puts the box away where leaving its cell hides it: the grid keeps the focus.)
        if (focus == m_grid && a.verb == QLatin1String("key") && a.argument == QLatin1String("Escape"))
            return {};
        auto* edit = qobject_cast<QLineEdit*>(focus);
        if (click && edit && !edit->isReadOnly())
            return {};
        // (The last line the grid takes entered: the window's Save is next, and has the focus.)
        if (m_floating && focus == m_floating->saveButton
            && std::any_of(told.cbegin(), told.cend(), [](const QString& t) { return t.startsWith(QLatin1String("Data entry is limited to")); }))
            return {};
        if (focus == m_grid && (a.verb == QLatin1String("cell") || focusBefore == m_grid))
            return {};
        return {QStringLiteral("the focus is on %1 after the action (the box %2)")
                    .arg(name, box()->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))};
    }

    // What the window says and shows names what happened: a package's line is never marked stat
    // (its amount is the package's); a text that holds no number, typed for a number, is not told
    // it is too long (but that it is no number); a save does not say there is nothing to save
    // beside a whole line; a message that says to press Enter in the cell is not followed by
    // Enter's refusal of the same code.
    QStringList checkWords(const Action& a, const Snapshot& before, const Snapshot& after, const QStringList& told,
                           const QStringList& refusals)
    {
        QStringList faults;
        for (int r = 1; r < after.rows && m_w.stat && m_w.packageCode; ++r)
            if (!after.cells[r].value(m_w.packageCode).trimmed().isEmpty() && !after.cells[r].value(m_w.code).trimmed().isEmpty()
                && after.cells[r].value(m_w.stat).trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0)
                faults << QStringLiteral("row %1 (%2), a package's line, shows Stat \"%3\"")
                              .arg(r)
                              .arg(after.cells[r].value(m_w.code).trimmed(), after.cells[r].value(m_w.stat));
        static const QRegularExpression tooLong(QStringLiteral("the (?:quantity|price|amount) (.*) is too long"));
        static const QRegularExpression digit(QStringLiteral("\\d"));
        for (const QString& t : told)
            if (const QRegularExpressionMatch m = tooLong.match(t); m.hasMatch() && !m.captured(1).contains(digit))
                faults << QStringLiteral("a text that holds no number is told: %1").arg(t);
        // A save that says there is nothing to save while the grid shows a whole line.
        const Snapshot& read = m_reads.isEmpty() ? before : m_reads.last().shown;
        for (const QString& t : told)
            if (t.contains(QLatin1String("no charges to save"), Qt::CaseInsensitive) || t.contains(QLatin1String("No Data to save"), Qt::CaseInsensitive))
                for (int r = 1; r < read.rows; ++r)
                    if (!read.cells[r].value(m_w.code).trimmed().isEmpty() && text::leadingValue(read.cells[r].value(m_w.quantity)) > 0
                        && text::leadingValue(read.cells[r].value(m_w.amount)) > 0) {
                        faults << QStringLiteral("told \"%1\" while row %2 (%3) shows a whole line").arg(t).arg(r).arg(read.cells[r].value(m_w.code).trimmed());
                        break;
                    }
        // (Enter on the advised cell left empty refuses nothing the message asked for.)
        if (m_advisedEnter != QPoint() && a.verb == QLatin1String("key") && a.argument == QLatin1String("Enter") && before.box == m_advisedEnter
            && !before.boxText.trimmed().isEmpty() && refusals.contains(QStringLiteral("not found")))
            faults << QStringLiteral("told to press Enter in the cell (%1, %2), Enter refuses its code again: %3")
                          .arg(m_advisedEnter.y())
                          .arg(m_advisedEnter.x())
                          .arg(told.join(QStringLiteral(" | ")));
        m_advisedEnter = {};
        for (const QString& t : told)
            if (t.contains(QLatin1String("Press Enter"), Qt::CaseInsensitive))
                m_advisedEnter = after.box;
        return faults;
    }

    // A command read the grid: what it showed then, and what was stored by then.
    void gridRead()
    {
        Read read{snapshot(), m_w.mark(m_f), {}};
        // A read takes the open entry first: no line is excused, and a price typed there is the
        // user's.
        if (m_stepBefore)
            learnHandPrices(true, *m_stepBefore, read.shown);
        read.faults = checkItems(read.shown, 0);
        m_reads << read;
    }

    // The saves of the action: each read of the grid that stored lines stored exactly the lines
    // the grid showed as it was read, each an item of its department; nothing is stored before
    // the grid is read (the open entry taken).
    // `foreign`: another grid of the window was read by a command (its save writes the same table).
    QStringList checkSaves(const Action& a, const Snapshot& before, const QVariant& mark, const QStringList& savesBefore,
                           const QStringList& told, bool foreign)
    {
        QStringList faults;
        const bool saveClicked = a.verb == QLatin1String("click") && savesBefore.contains(a.argument);
        if (saveClicked)
            ++m_reach.saveClicks;
        const QList<Line> stored = m_w.storedSince(m_f, mark);
        for (const Line& l : stored) {
            if (l.code.isEmpty())
                faults << QStringLiteral("a line stored with no item: %1").arg(l.key());
            else if (m_w.storesDepartment && !l.department.isEmpty() && !m_w.typedAmounts.contains(l.code)
                     && !m_catalogue.holds(itemKey(l.department, l.code)))
                faults << QStringLiteral("a line stored under department \"%1\" with \"%2\", which is no item of it: %3")
                              .arg(l.department, l.code, l.key());
        }
        // The lines stored after each read (and before the next one): the first read's as the grid
        // showed them before the action (its open entry not yet taken), the later ones' as the grid
        // showed them as they were read.
        qsizetype unread = stored.size();
        for (qsizetype i = 0; i < m_reads.size(); ++i) {
            const qsizetype since = m_w.storedSince(m_f, m_reads[i].mark).size();
            if (i == 0)
                unread = stored.size() - since;
            const qsizetype later = i + 1 < m_reads.size() ? m_w.storedSince(m_f, m_reads[i + 1].mark).size() : 0;
            const QList<Line> written = m_w.storedSince(m_f, m_reads[i].mark).mid(0, since - later);
            if (written.isEmpty())
                continue;
            ++m_reach.saves;
            faults << m_reads[i].faults;
            QStringList kept, shown;
            const auto key = [this](Line l) {
                if (!m_w.storesDescription)
                    l.description.clear();
                return l.key();
            };
            for (const Line& l : written)
                kept << key(l);
            for (const Line& l : i == 0 ? shownBeforeCommand(before, m_reads[i].shown) : m_reads[i].shown.lines)
                shown << key(l);
            QStringList unshown = kept, unsaved = shown;
            for (const QString& k : kept)
                unsaved.removeOne(k);
            for (const QString& k : shown)
                unshown.removeOne(k);
            if (!unshown.isEmpty())
                faults << QStringLiteral("stored [%1], which the grid did not show before the save (it showed [%2])")
                              .arg(unshown.join(QStringLiteral("; ")), shown.join(QStringLiteral("; ")));
            if (!unsaved.isEmpty())
                faults << QStringLiteral("the lines [%1] shown before the save were not stored (it stored [%2])")
                              .arg(unsaved.join(QStringLiteral("; ")), kept.join(QStringLiteral("; ")));
        }
        if (unread > 0 && !foreign)
            faults << QStringLiteral("%1 lines stored before the grid was read (the open entry not taken first): [%2]")
                          .arg(unread)
                          .arg([&] {
                              QStringList keys;
                              for (const Line& l : stored.mid(0, unread))
                                  keys << l.key();
                              return keys.join(QStringLiteral("; "));
                          }());
        if (!stored.isEmpty()) {
            m_totalOfSave = true;
            if (m_w.packageLines)
                m_catalogue.packageLines = storedPackageLines(m_f);
        }
        // The lines (not the entry open under the box) went from the grid as saved, and nothing
        // was stored nor said; or the window went so while the line under the open entry showed its
        // item (a save that emptied it as it took the entry).
        QStringList shown, entryLine;
        for (int r = 1; r < before.rows; ++r) {
            if (before.cells[r].value(m_w.code).trimmed().isEmpty())
                continue;
            const QString line = Line{before.cells[r].value(m_w.code).trimmed(), before.cells[r].value(m_w.description).trimmed(),
                                      text::leadingValue(before.cells[r].value(m_w.quantity)),
                                      text::leadingValue(before.cells[r].value(m_w.amount))}
                                     .key();
            if (!(before.open && before.entry.y() == r))
                shown << line;
            else if (before.entry.x() != m_w.code)
                entryLine << line;
        }
        if (stored.isEmpty() && saveClicked && !shown.isEmpty() && told.isEmpty()
            && (!alive() || !m_grid->isVisible() || !showsLines())) {
            faults << QStringLiteral("the lines [%1] went at the save, none stored and nothing said").arg(shown.join(QStringLiteral("; ")));
        } else if (stored.isEmpty() && saveClicked && !entryLine.isEmpty() && told.isEmpty() && (!alive() || !m_grid->isVisible())) {
            faults << QStringLiteral("the lines [%1] went at the save, none stored and nothing said")
                          .arg((shown + entryLine).join(QStringLiteral("; ")));
        }
        return faults;
    }

    // The lines a command that reads the grid stores: as the grid showed them before the command
    // took the open entry. The line under the open entry shows what was typed over its cell: its
    // numbers follow what was entered (as `read`, the grid as the command read it, shows them), and
    // a code typed there is the item its look-up found (the line as read shows it; typed on a line
    // that showed no item, no line until then), while every other cell of it shows what it showed:
    // a line that taking the entry emptied is no line read.
    QList<Line> shownBeforeCommand(const Snapshot& before, const Snapshot& read) const
    {
        QList<Line> lines;
        const int entryRow = before.open ? before.entry.y() : 0, entryColumn = before.entry.x();
        for (int r = 1; r < before.rows; ++r) {
            const QStringList& was = before.cells[r];
            Line line{was.value(m_w.code).trimmed(), was.value(m_w.description).trimmed(), text::leadingValue(was.value(m_w.quantity)),
                      text::leadingValue(was.value(m_w.amount))};
            if (r == entryRow && r < read.rows) {
                const QStringList& now = read.cells[r];
                const QString typed = (before.box == before.entry ? before.boxText : was.value(entryColumn)).trimmed();
                if (entryColumn == m_w.code) {
                    // (A code typed on a line that showed no item yet is no line the user saw:
                    // it is a line only as its look-up made it.)
                    line.code = line.description.isEmpty() ? QString() : typed.toUpper();
                    if (!now.value(m_w.code).trimmed().isEmpty())
                        line = Line{now.value(m_w.code).trimmed(), now.value(m_w.description).trimmed(),
                                    text::leadingValue(now.value(m_w.quantity)), text::leadingValue(now.value(m_w.amount))};
                } else if (now.value(m_w.code).trimmed().compare(line.code, Qt::CaseInsensitive) == 0) {
                    line.quantity = text::leadingValue(now.value(m_w.quantity));
                    line.amount = text::leadingValue(now.value(m_w.amount));
                    if (entryColumn == m_w.description || line.description.isEmpty())
                        line.description = now.value(m_w.description).trimmed();
                }
            }
            if (!line.code.isEmpty())
                lines << line;
        }
        return lines;
    }

    // A price or an amount the user entered on a line (typed, and taken by Enter, by leaving
    // the cell or by a command): the line's price is the user's from now on.
    // `enters`: the action may take what the box holds.
    void learnHandPrices(bool enters, const Snapshot& before, const Snapshot& after)
    {
        const int r = before.box.y();
        if (!enters || !m_w.price || r < 1 || r >= after.rows || (before.box.x() != m_w.price && before.box.x() != m_w.amount))
            return;
        const QString code = after.cells[r].value(m_w.code).trimmed().toUpper();
        if (const std::optional<double> price = text::wholeValue(after.cells[r].value(m_w.price)); price && !code.isEmpty())
            m_handPriced.insert(code + QLatin1Char('|') + QString::number(*price, 'f', 4));
    }

    // Each line shown names an item (or a doctor) of its department, with that item's
    // description and price (or the stored package line's, on a package's line), the line of the
    // entry open under the box (`open`) apart.
    QStringList checkItems(const Snapshot& s, int open) const
    {
        QStringList faults;
        for (int r = 1; r < s.rows; ++r) {
            const QStringList& row = s.cells[r];
            const QString code = row.value(m_w.code).trimmed();
            if (r == open || code.isEmpty() || m_w.typedAmounts.contains(code))
                continue;
            const QString department = m_w.department ? row.value(m_w.department).trimmed() : m_w.ownDepartment;
            const QString description = row.value(m_w.description).trimmed();
            const QString key = itemKey(department, code);
            const bool packageMark = m_w.packageCode && !row.value(m_w.packageCode).trimmed().isEmpty();
            QList<ItemShown> shown = packageMark ? m_catalogue.packageLines.value(key) : m_catalogue.items.value(key);
            if (!packageMark && m_w.packageLines)
                shown << m_catalogue.packageLines.value(key);
            const QString where = QStringLiteral("row %1 (%2 | %3 | %4)").arg(r).arg(department, code, description);
            if (shown.isEmpty()) {
                faults << (packageMark ? QStringLiteral("%1 is a package's line, and no stored package holds %2 under %3")
                                       : QStringLiteral("%1 shows \"%2\", which is no item of department \"%3\""))
                              .arg(where, code, department);
                continue;
            }
            QList<ItemShown> named;
            for (const ItemShown& item : shown)
                if (item.description.compare(description, Qt::CaseInsensitive) == 0)
                    named << item;
            if (named.isEmpty()) {
                faults << QStringLiteral("%1 shows \"%2\" beside %3, which is \"%4\"").arg(where, description, code, shown.first().description);
                continue;
            }
            const bool byHand = std::any_of(named.cbegin(), named.cend(), [](const ItemShown& i) { return i.pricedByHand; });
            const auto itsPrice = [&named](double unit, double tolerance) {
                for (const ItemShown& item : named)
                    for (double p : item.prices)
                        if (std::abs(p - unit) <= tolerance)
                            return true;
                return false;
            };
            if (m_w.price) {
                const std::optional<double> price = text::wholeValue(row.value(m_w.price));
                if (!byHand && price && !itsPrice(*price, 0.0051)
                    && !m_handPriced.contains(code.toUpper() + QLatin1Char('|') + QString::number(*price, 'f', 4)))
                    faults << QStringLiteral("%1 shows the price %2, which is not %3's").arg(where, row.value(m_w.price).trimmed(), code);
                continue;
            }
            // No price shown: the amount is the quantity at one of the item's prices.
            const std::optional<double> quantity = text::wholeValue(row.value(m_w.quantity));
            const std::optional<double> amount = text::wholeValue(row.value(m_w.amount));
            if (!byHand && quantity && amount && *quantity > 0 && !itsPrice(*amount / *quantity, 0.005 + 0.006 / *quantity))
                faults << QStringLiteral("%1 shows %2 for %3, at none of %4's prices").arg(where, row.value(m_w.amount).trimmed(),
                                                                                             row.value(m_w.quantity).trimmed(), code);
        }
        return faults;
    }

    // An action answered by a refusal leaves every cell of every line and the total as they
    // showed before it (after the open entry a command took, where it read the grid); the cell
    // under the box may show again what it showed before anything was typed over it.
    QStringList checkRefused(const QStringList& refusals, const Snapshot& before, const Snapshot& after) const
    {
        const Snapshot& was = m_reads.isEmpty() ? before : m_reads.last().shown;
        const QString why = QStringLiteral(" (refused: %1)").arg(refusals.join(QStringLiteral(", ")));
        if (after.rows != was.rows)
            return {QStringLiteral("the grid went from %1 rows to %2 at a refusal").arg(was.rows - 1).arg(after.rows - 1) + why};
        QStringList faults;
        for (int r = 1; r < after.rows; ++r)
            for (int c = 1; c < m_grid->Cols(); ++c) {
                const QString now = after.cells[r].value(c);
                if (now == was.cells[r].value(c) || (QPoint(c, r) == before.under && QPoint(c, r) == m_origin.first && now == m_origin.second))
                    continue;
                // Blanks typed over an empty cell of a line that holds nothing else and left there are
                // what the line shows (no entry of the editor's): put back, the cell shows nothing, as
                // it did before they were typed. So also where the cell showed a department alone
                // (the window's own, proposed by the box, or one entered) that was erased and left
                // in blanks: the line, holding nothing else, shows the blanks it was left with.
                const auto othersEmpty = [&](const QStringList& line) {
                    QStringList others = line.mid(1);
                    if (c - 1 < others.size())
                        others.removeAt(c - 1);
                    return others.join(QString()).trimmed().isEmpty();
                };
                if (QPoint(c, r) == before.under && QPoint(c, r) == m_origin.first
                    && (m_origin.second.trimmed().isEmpty() || (c == m_w.department && othersEmpty(was.cells[r])))
                    && now.trimmed().isEmpty() && after.cells[r].mid(1).join(QString()).trimmed().isEmpty())
                    continue;
                // An empty line's department cell under the box shows the window's own department.
                if (QPoint(c, r) == before.under && c == m_w.department && !m_w.prefilledDepartment.isEmpty() && now == m_w.prefilledDepartment
                    && after.cells[r].mid(1).join(QString()).trimmed() == now)
                    continue;
                // So does the department cell of a line that has none, where a refused save lays the
                // box to have it typed: the box's text, not yet entered.
                if (QPoint(c, r) == after.under && c == m_w.department && !m_w.prefilledDepartment.isEmpty() && now == m_w.prefilledDepartment
                    && was.cells[r].value(c).trimmed().isEmpty() && after.boxText == now)
                    continue;
                faults << QStringLiteral("cell (%1, %2) of %3 went from \"%4\" to \"%5\"")
                              .arg(r)
                              .arg(c)
                              .arg(was.cells[r].value(m_w.code).trimmed(), was.cells[r].value(c), now);
            }
        if (text::leadingValue(after.total) != text::leadingValue(was.total))
            faults << QStringLiteral("the total went from \"%1\" to \"%2\"").arg(was.total, after.total);
        if (faults.isEmpty())
            return faults;
        return {QStringLiteral("a refusal changed the lines: ") + faults.join(QStringLiteral("; ")) + why};
    }

    // Each line's amount, and the total.
    QStringList checkLines(const Snapshot& s)
    {
        QStringList faults;
        double sum = 0;
        for (int r = 1; r < s.rows; ++r) {
            const QString amountText = cell(r, m_w.amount).trimmed();
            sum += text::leadingValue(amountText);
            const QString code = cell(r, m_w.code).trimmed();
            const QString quantityText = cell(r, m_w.quantity).trimmed();
            // A line being typed shows what is typed until it is entered.
            if (s.open && s.box.y() == r)
                continue;
            if (code.isEmpty() || quantityText.isEmpty() || amountText.isEmpty())
                continue;
            const std::optional<double> quantity = text::wholeValue(quantityText);
            const std::optional<double> amount = text::wholeValue(amountText);
            const QString where = QStringLiteral("row %1 (%2)").arg(r).arg(code);
            if (!quantity || !amount) {
                faults << QStringLiteral("%1 shows quantity \"%2\" and amount \"%3\"").arg(where, quantityText, amountText);
                continue;
            }
            if (m_w.packageLines) {
                // The package editor's lines: a line as some package stores it keeps its amount.
                const db::Recordset rs = m_f.db().openRecordset(
                    QStringLiteral("select count(*) as Lines from HEMODIALYSIS..tbhemopackage where ItemID = ? and Quantity = ? and Amount = ?"),
                    {code, *quantity, *amount});
                if (rs.number(QStringLiteral("Lines")) > 0)
                    continue;
            }
            if (m_w.packageCode && !cell(r, m_w.packageCode).trimmed().isEmpty()) {
                const QString package = cell(r, m_w.packageCode).trimmed();
                // A package's line, at the quantity and the price of a row its package stores (its
                // amount over its quantity, to the price's four decimals): the amount stored in that
                // row, the line's own (a package may list one item on several rows, each its own
                // quantity and amount). A quantity or a price the user gives it prices it as any line.
                const db::Recordset rs = m_f.db().openRecordset(
                    QStringLiteral("select Quantity, Amount from HEMODIALYSIS..tbhemopackage where PackageCode = ? and ItemID = ?"),
                    {package, code});
                const std::optional<double> price = m_w.price ? text::wholeValue(cell(r, m_w.price)) : std::nullopt;
                QList<double> storedAmounts;
                for (const QVariantList& row : rs.rows()) {
                    const double stored = row.value(0).toDouble(), storedAmount = row.value(1).toDouble();
                    const double storedPrice = std::round(storedAmount / (stored == 0 ? 1 : stored) * 10000) / 10000;
                    if (std::abs(stored - *quantity) < 0.004 && (!price || std::abs(*price - storedPrice) < 0.00005))
                        storedAmounts << storedAmount;
                }
                if (!storedAmounts.isEmpty()) {
                    if (std::none_of(storedAmounts.cbegin(), storedAmounts.cend(), [&](double a) { return std::abs(a - *amount) <= 0.004; }))
                        faults << QStringLiteral("%1, a line of package %2, shows %3 where the package stores %4")
                                      .arg(where, package, amountText, text::plainNumber(storedAmounts.first()));
                    continue;
                }
            }
            if (m_floating && m_floating->takesZeroQuantity && *quantity == 0 && m_floating->takesZeroQuantity(r))
                continue;
            // A doctor's fee is charged by its amount.
            if (m_w.department && cell(r, m_w.department).trimmed() == QLatin1String("MD"))
                continue;
            if (m_w.price) {
                const QString priceText = cell(r, m_w.price).trimmed();
                if (priceText.isEmpty())
                    continue;
                const double expected = text::roundedMoney(*quantity * text::leadingValue(priceText));
                // A line marked stat is marked up by one of the stat rates, rounded once as money
                // (the quantity times the price marked up, not the rounded amount marked up),
                // whichever of its numbers was entered last; any other line is not.
                const QString stat = m_w.stat ? cell(r, m_w.stat).trimmed() : QString();
                const double unrounded = *quantity * text::leadingValue(priceText);
                const bool marked = stat.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
                const bool statAmount = std::any_of(m_catalogue.statRates.cbegin(), m_catalogue.statRates.cend(), [&](double rate) {
                    return std::abs(text::roundedMoney(unrounded + unrounded * rate / 100) - *amount) <= 0.004;
                });
                if ((marked ? !statAmount : std::abs(expected - *amount) > 0.004)
                    && !(m_w.typedAmountSetsPrice && *quantity > 0
                         && charges::KeepsStoredAmount(*quantity, text::leadingValue(priceText), *amount)))
                    faults << QStringLiteral("%1 shows %2 x %3 = %4%5")
                                  .arg(where, quantityText, priceText, amountText,
                                       marked ? QStringLiteral(", marked stat but not marked up") : QString());
                continue;
            }
            // No price shown: the item's price is what one of it costs, learnt from the first line
            // of the item that shows a quantity. A line whose amount is typed has no price.
            if (*quantity == 0 || m_w.typedAmounts.contains(code))
                continue;
            const auto known = m_unitPrices.constFind(code);
            if (known == m_unitPrices.cend()) {
                m_unitPrices.insert(code, *amount / *quantity);
                m_pricedBy.insert(code, QStringLiteral("an earlier line's %1 for %2").arg(quantityText, amountText));
                continue;
            }
            if (std::abs(*known * *quantity - *amount) > 0.005 * std::abs(*quantity) + 0.006)
                faults << QStringLiteral("%1 shows quantity %2 and amount %3, where %4 gave one for %5")
                              .arg(where, quantityText, amountText, m_pricedBy.value(code), text::plainNumber(*known));
        }
        // The amount typed in the box is not in the total until it is entered.
        if (m_total && m_total->isVisible() && !m_total->text().trimmed().isEmpty() && m_w.totalAdds && !(s.open && s.box.x() == m_w.amount)
            && !(m_w.totalKeptAfterSave && m_totalOfSave)
            && text::formatNumber(text::leadingValue(m_total->text()), QStringLiteral("0.00")) != text::formatNumber(sum, QStringLiteral("0.00")))
            faults << QStringLiteral("the total shows \"%1\" where the amounts add up to %2")
                          .arg(m_total->text(), text::formatNumber(sum, QStringLiteral("#,##0.00")));
        return faults;
    }

    // Where Enter refuses an emptied quantity, no way of leaving it (Enter, Tab, Shift+Tab, an
    // arrow, a click) leaves an item's line showing an amount beside no quantity: the refusal
    // puts the quantity back.
    QStringList checkEmptiedQuantities(const Action& a, const Snapshot& s) const
    {
        QStringList faults;
        const bool leaves = a.verb == QLatin1String("cell") || a.verb == QLatin1String("click")
                            || (a.verb == QLatin1String("key")
                                && QStringList{QStringLiteral("Enter"), QStringLiteral("Tab"), QStringLiteral("Shift+Tab"),
                                               QStringLiteral("Up"), QStringLiteral("Down")}
                                       .contains(a.argument));
        if (!m_w.refusesEmptiedQuantity || !leaves)
            return faults;
        for (int r = 1; r < s.rows; ++r) {
            // The quantity being typed under the box is no quantity left yet.
            if (s.open && s.box == QPoint(m_w.quantity, r))
                continue;
            const QString code = s.cells[r].value(m_w.code).trimmed(), amount = s.cells[r].value(m_w.amount).trimmed();
            if (!code.isEmpty() && s.cells[r].value(m_w.quantity).trimmed().isEmpty() && !amount.isEmpty())
                faults << QStringLiteral("row %1 (%2) shows no quantity beside the amount %3").arg(r).arg(code, amount);
        }
        return faults;
    }

    // No closed cell changed but by a look-up, a package's load or rows removed.
    QStringList checkClosedCells(const Action& a, const Snapshot& before, const Snapshot& after) const
    {
        QStringList faults;
        if (after.rows < before.rows)
            return faults;   // a row removed: the rows below moved up
        const bool leaves = a.verb != QLatin1String("type") && a.verb != QLatin1String("retype") && a.verb != QLatin1String("paste");
        // A look-up runs when the box leaves a code or a department cell (Enter, or any leave);
        // the line it looks up and the rows a package fills below it may change.
        const int lookedUp = leaves && m_w.lookups.contains(before.box.x()) ? before.box.y() : 0;
        // A button (Clear, Delete, Save, a package's load) and Enter in another box of the window
        // (a package's code) lay the grid out afresh.
        if (a.verb == QLatin1String("click") && !qobject_cast<QLineEdit*>(m_window->findChild<QWidget*>(a.argument)))
            return faults;
        if (a.verb == QLatin1String("key") && before.focus && before.focus != box() && before.focus != m_grid)
            return faults;
        for (int r = 1; r < before.rows; ++r) {
            if (lookedUp && r >= lookedUp)
                continue;
            // A row typed by hand (the pharmacy's "00") is typed in every column.
            if (m_w.typedAmounts.contains(before.cells[r].value(m_w.code).trimmed()))
                continue;
            bool emptied = true;
            for (int c = 1; c < m_grid->Cols(); ++c)
                emptied = emptied && after.cells[r][c].trimmed().isEmpty();
            // F3 and Delete empty rows.
            if (emptied && a.verb == QLatin1String("key"))
                continue;
            for (int c = 1; c < m_grid->Cols(); ++c) {
                // The amount follows its line (checked above); a price follows the line's own
                // entries (a stat mark-up, a class); hidden columns are the program's.
                if (c == m_w.amount || !shownColumn(c) || !closed(c) || (c == m_w.price && leaves))
                    continue;
                if (before.cells[r][c] == after.cells[r][c])
                    continue;
                // The program may set a closed cell as it completes an entry (a stat flag, a
                // default); what the user typed never lands there.
                const QString inBox = before.boxText.trimmed();
                const QString typed = leaves ? QString() : a.argument.trimmed();
                if (!(!inBox.isEmpty() && after.cells[r][c].contains(inBox)) && !(!typed.isEmpty() && after.cells[r][c].contains(typed)))
                    continue;
                faults << QStringLiteral("the closed cell (%1, %2) changed from \"%3\" to \"%4\"")
                                  .arg(r)
                                  .arg(c)
                                  .arg(before.cells[r][c], after.cells[r][c]);
            }
        }
        return faults;
    }

    // A read of the grid by a command: the grid as it showed, what was stored by then, and the
    // lines it showed that name no item as they should.
    struct Read {
        Snapshot shown;
        QVariant mark;
        QStringList faults;
    };

    Fixture& m_f;
    WalkWindow m_w;
    Catalogue m_catalogue;   // a package saved by the walk adds its lines
    std::vector<std::unique_ptr<QWidget>> m_keep;
    QPointer<QWidget> m_window;
    ui::FlexGrid* m_grid = nullptr;
    ui::FloatingBoxEditor* m_floating = nullptr;
    ui::EntryGridEditor* m_entry = nullptr;
    QPointer<QLineEdit> m_total;
    QVariant m_mark;
    QHash<QString, double> m_unitPrices;
    QHash<QString, QString> m_pricedBy;   // the quantity and amount each price was learnt from
    QStringList m_pending;   // the rest of a line or a save under way
    // In m_pending: the lines a save would refuse are completed here (drawn as they show then).
    static inline const QString kCompleteLines = QStringLiteral("(complete the lines)");
    int m_completions = 0;   // lines completed for the save under way
    bool& m_answerNo;
    const int& m_cancels;
    const int& m_modals;   // windows shown modally (pick lists, pickers)
    Reach m_reach;
    QList<QMetaObject::Connection> m_reading;
    int m_foreignReads = 0;    // reads of the window's other grids
    QString m_traced;          // the seed and the action the trace names (a walk's, not a replay's)
    QList<Read> m_reads;       // the reads of the grid of the action under way
    QSet<QString> m_handPriced;   // "CODE|price" of the prices the user entered on a line
    std::pair<QPoint, QString> m_origin;   // the cell under the box, and what it showed before the entry
    QPoint m_advisedEnter;     // the cell a message said to press Enter in, the action before
    const Snapshot* m_stepBefore = nullptr;   // the grid as the action under way began
    bool m_cellReached = false;   // the last click on a cell reached the grid (no panel lay over it)
    // The widget the last key or text was sent to, and the cell the box lay over then: the window
    // made active again may have laid the box (its grid given the focus back) before the key.
    QPointer<QWidget> m_keyedInto;
    QPoint m_keyedAt;
    bool m_totalOfSave = false;   // the total box shows the amount of the lines last saved
};

// The user's answer to a question: Yes (Ok), or No (Cancel) when the action says so.
ui::Answer answerOf(const ScriptedMessageBox::Shown& shown, bool no)
{
    switch (shown.buttons) {
    case ui::Buttons::YesNo:
    case ui::Buttons::YesNoCancel: return no ? ui::Answer::No : ui::Answer::Yes;
    case ui::Buttons::OkCancel: return no ? ui::Answer::Cancel : ui::Answer::Ok;
    case ui::Buttons::RetryCancel: return ui::Answer::Cancel;
    case ui::Buttons::AbortRetryIgnore: return ui::Answer::Abort;
    default: return ui::Answer::Ok;
    }
}

// A fault's words but for its numbers and quoted texts: the same fault, met again.
QString faultKind(QString fault)
{
    return fault.replace(QRegularExpression(QStringLiteral("\"[^\"]*\"")), QStringLiteral("\"\""))
        .replace(QRegularExpression(QStringLiteral("[0-9.,]+")), QStringLiteral("9"));
}

// A C++ string literal of the text.
QString literal(const QString& t)
{
    QString out = t;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

} // namespace

class TestRandomWalk : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    bool answerNo = false;
    int cancels = 0;        // pick lists the user left without a choice
    int modals = 0;         // windows shown modally
    Catalogue catalogue;    // the demo data's items, as the walk began
    db::Recordset storedPackages;   // the packages as the walk began
    PrintLog prints;

    // A walk of the window on the fixture.
    std::unique_ptr<Walk> start(const WalkWindow& w) { return std::make_unique<Walk>(*f, w, answerNo, cancels, modals, catalogue); }

    // The shortest tail of the actions (at most the last 20) that fails from a window opened
    // afresh under the seed's conditions, then with each action left out that the failure does
    // not need.
    QStringList shortest(const WalkWindow& w, const QStringList& ran, quint32 seed, const QString& kind)
    {
        // Fails with the same fault.
        const auto fails = [&](const QStringList& actions) {
            walkConditions(*f, seed);
            std::unique_ptr<Walk> walk = start(w);
            if (!walk->open())
                return false;
            const Walk::Failure failure = walk->replay(actions);
            for (const QString& fault : failure.what.split(QLatin1Char('\n')))
                if (failure.index >= 0 && faultKind(fault) == kind)
                    return true;
            return false;
        };
        QStringList script;
        for (int n = 1; n <= qMin<qsizetype>(20, ran.size()) && script.isEmpty(); ++n)
            if (fails(ran.mid(ran.size() - n)))
                script = ran.mid(ran.size() - n);
        for (qsizetype i = script.size() - 2; i >= 0; --i) {
            QStringList fewer = script;
            fewer.removeAt(i);
            if (fails(fewer))
                script = fewer;
        }
        return script;
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>(true);
        // Any other window shown modally (a pick list) is left without a choice.
        f->host.onModal<QWidget>([this](QWidget* w) {
            ++modals;
            if (w->objectName() == QLatin1String("frmSearch") || w->objectName() == QLatin1String("frmSearcher"))
                ++cancels;
            w->close();
        });
        QVERIFY(f->startAsNurse());
        f->scriptSecondUser();
        // The walk's user answers every message.
        f->box.answerAnyMessage([this](const ScriptedMessageBox::Shown& shown) { return answerOf(shown, answerNo); });
        storeWalkPackages(*f);
        catalogue = demoCatalogue(*f);
        storedPackages = f->db().openRecordset(
            QStringLiteral("select PackageCode, PackageName, PackageType, PackageAmount, RevenueID, ItemID, ItemDescription, Quantity,"
                           " Amount, EmployeeID, IsOptional from HEMODIALYSIS..tbhemopackage order by LineID"));
        // A save prints its slip as the program installed does.
        placeReportFiles(*f);
        capturePrints(*f, prints);
        // The supplies' pick list, shown for the code typed: the user takes that item, or leaves.
        f->host.onModal(QStringLiteral("frmCodeList"), [this](QWidget* w) {
            ++modals;
            auto* list = static_cast<components::frmCodeList*>(w);
            const QString typed = list->txtSearch->text().trimmed();
            for (int r = 1; r < list->grdList->Rows() && !answerNo && !typed.isEmpty(); ++r)
                if (list->grdList->TextMatrix(r, 1).trimmed().compare(typed, Qt::CaseInsensitive) == 0) {
                    list->grdList->setRow(r);
                    list->cmdSelect_Click();
                    return;
                }
            ++cancels;
            list->cmdCancel_Click();
        });
        // The cash assessment's package picker: the user takes the odd package, or leaves.
        f->host.onModal<packages::frmOPDPackage>([this](packages::frmOPDPackage* p) {
            ++modals;
            for (int r = 1; r < p->mshflexPackage->Rows() && !answerNo; ++r)
                if (p->mshflexPackage->TextMatrix(r, 1).trimmed() == QLatin1String("PK66")) {
                    p->mshflexPackage_Click(r);
                    p->cmdOption_Click(1);
                    return;
                }
            ++cancels;
            p->cmdOption_Click(0);
        });
    }
    void cleanup()
    {
        f->box.takeUnexpected();
        f.reset();
    }

    void walk_data()
    {
        QTest::addColumn<int>("index");
        const QList<WalkWindow> all = walkWindows();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all[i].name)) << i;
    }
    void walk()
    {
        QFETCH(int, index);
        const WalkWindow w = walkWindows().at(index);
        QStringList faults;
        int actions = 0;
        Walk::Reach reach;
        // A developer's run may go on after a failure, from the window opened afresh.
        const bool goOn = qEnvironmentVariableIntValue("VELMOR_WALK_GO_ON") != 0;
        QSet<QString> metKinds;
        QMap<QString, int> metAgain;
        for (quint32 seed : w.seeds) {
            walkConditions(*f, seed);
            restorePackages(*f, storedPackages);
            std::unique_ptr<Walk> walk = start(w);
            QVERIFY2(walk->open(), qPrintable(w.name));
            QStringList ran;
            const QList<Walk::Failure> failures = walk->walk(seed, w.actions, ran, goOn);
            actions += ran.size();
            reach.add(walk->reach());
            for (const Walk::Failure& failure : failures) {
                const QStringList onWindow = ran.mid(failure.from, failure.index + 1 - failure.from);
                QStringList rows;
                for (const QString& a : onWindow.mid(qMax<qsizetype>(0, onWindow.size() - 20)))
                    rows << literal(a);
                // Going on, a fault already met (the same words but for its numbers and quoted
                // texts) is not shortened again.
                const QString kind = faultKind(failure.what.section(QLatin1Char('\n'), 0, 0));
                const bool met = goOn && metKinds.contains(kind);
                metKinds.insert(kind);
                const QStringList script = met ? QStringList() : shortest(w, onWindow, seed, kind);
                // A replay begins under the seed's conditions.
                QStringList scriptRows{literal(QStringLiteral("seed %1").arg(seed))};
                for (const QString& a : script)
                    scriptRows << literal(a);
                faults << QStringLiteral("%1, seed %2, action %3: %4\n  the last actions: {%5}\n  replayed alone: {%6}")
                              .arg(w.name)
                              .arg(seed)
                              .arg(failure.index)
                              .arg(failure.what, rows.join(QStringLiteral(", ")),
                                   met                ? QStringLiteral("(met before)")
                                   : script.isEmpty() ? QStringLiteral("(needs the whole walk)")
                                                      : scriptRows.join(QStringLiteral(", ")));
                // Whole, as the test's own message may be cut short; a fault met before only
                // counted.
                if (met)
                    ++metAgain[kind];
                else
                    qInfo("failure: %s", qPrintable(faults.last()));
            }
        }
        for (auto it = metAgain.cbegin(); it != metAgain.cend(); ++it)
            qInfo("met %d times more: %s", it.value(), qPrintable(it.key()));
        QStringList refused;
        for (auto it = reach.refusals.cbegin(); it != reach.refusals.cend(); ++it)
            refused << QStringLiteral("%1 %2").arg(it.value()).arg(it.key());
        qInfo("%s: %d actions over %d seeds; %d with lines shown, %d quantities changed, %d clicks on a save,"
              " %d saves of lines checked, %d messages, refusals: %s; %d failures",
              qPrintable(w.name), actions, int(w.seeds.size()), reach.withLines, reach.entered, reach.saveClicks, reach.saves,
              reach.messages, qPrintable(refused.join(QStringLiteral(", "))), int(faults.size()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
        // CI's run reaches what it is there to check: a save that stored lines, checked, and each
        // kind of refusal the window answers with.
        if (seedsGiven().isEmpty() && actionsGiven() == 0) {
            QVERIFY2(reach.saves > 0, qPrintable(w.name + QStringLiteral(": no save of lines was checked")));
            for (const QString& kind : w.refusals)
                QVERIFY2(reach.refusals.value(kind) > 0, qPrintable(QStringLiteral("%1: no refusal of the kind \"%2\" was met").arg(w.name, kind)));
        }
    }

    // Walks that found a fault, as the walk printed them, each from its window opened afresh.
    void replay_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("actions");
        // A quantity entered by Tab, then a refused one typed in the box still over it.
        QTest::newRow("frmAssessmentEntry, a refusal after Tab") << "frmAssessmentEntry" << QStringList{
            "cell 1 1", "type LB", "key Enter", "type CBC", "key Enter", "key Ctrl+A", "type 5", "key Tab",
            "click txtEntry", "key Ctrl+A", "type 2 3", "key Enter"};
        // The keyboard focus after a command, a picker or an entry is in the box over its cell.
        QTest::newRow("frmCharge, Print/Save refused on an empty grid") << "frmCharge" << QStringList{"seed 1", "click vkCommand1(5)"};
        QTest::newRow("frmReceivable, a button clicked while a code's pick list is on its way") << "frmReceivable" << QStringList{"seed 81007", "no:retype CS", "click cmdSave", "no:retype CS0220", "click cmdDelete"};
        QTest::newRow("frmCharge, a button clicked while a code's pick list is on its way") << "frmCharge" << QStringList{"seed 3", "cell 1 1", "retype CS", "key Enter", "paste CS0305", "click vkcmdHelpCode"};
        QTest::newRow("frmBuild_Package-edit, a button after a refused department") << "frmBuild_Package-edit" << QStringList{"seed 1", "cell 3 1", "no:retype LB", "click cmdEditPack1"};
        QTest::newRow("frmBuild_Package-edit, a button after a department typed") << "frmBuild_Package-edit" << QStringList{"seed 2", "cell 5 4", "retype CS", "click cmdEditPack2"};
        QTest::newRow("frmAssessmentEntry, the doctors' list left") << "frmAssessmentEntry" << QStringList{"seed 3", "no:cell 1 4", "click cmdDoctor"};
        QTest::newRow("frmCSREntry, Enter after a click on the item") << "frmCSREntry" << QStringList{"seed 2", "retype CS0305", "cell 1 2", "key Enter"};
        QTest::newRow("frmAssessment, Down after the doctors' list") << "frmAssessment" << QStringList{"seed 1", "no:click cmdDoctor", "key Down"};
        QTest::newRow("frmPHEntry, Enter after Shift+Tab") << "frmPHEntry" << QStringList{"seed 3", "retype PH4410", "key Enter", "click txtEntry", "retype BID", "key Shift+Tab", "key Enter"};
        QTest::newRow("frmCSREntry, Ctrl+A after a save") << "frmCSREntry" << QStringList{"seed 1", "type CS0512", "click vkcmdSave", "no:key Ctrl+A"};
        QTest::newRow("frmOutpatient, Ctrl+A after the doctor's Enter") << "frmOutpatient" << QStringList{"seed 2", "click txtDoctorID", "key Enter", "key Ctrl+A"};
        QTest::newRow("frmCharge, End from the quantity") << "frmCharge" << QStringList{"seed 3", "cell 1 4", "no:key End"};
        QTest::newRow("frmCharge, the doctors' list left") << "frmCharge" << QStringList{"seed 2", "no:cell 1 5", "click cmdDoctor"};
        QTest::newRow("frmCharge, Delete after a code typed") << "frmCharge" << QStringList{"seed 1", "no:click vkCommand1(1)", "retype CS", "key Enter", "retype OC003", "no:click vkCommand1(8)"};
        QTest::newRow("frmCharge, the list of charges after a code typed") << "frmCharge" << QStringList{"seed 2", "cell 1 1", "key Enter", "key Enter", "retype CS", "key Enter", "retype XR0010", "click vkCommand1(3)"};
        QTest::newRow("frmCSREntry, Delete after a code typed") << "frmCSREntry" << QStringList{"seed 3", "type CS0305", "click vkcmdDelete"};
        QTest::newRow("frmPHEntry, Delete after a code typed") << "frmPHEntry" << QStringList{"seed 3", "retype PH4410", "click vkcmdDelete"};
        QTest::newRow("frmPHEntry, Up from a hand-typed row onto a coded one") << "frmPHEntry" << QStringList{"seed 80018", "retype PH1150", "key Enter", "retype TID", "key Enter", "retype 5", "key Enter", "cell 2 1", "retype 00", "key Enter", "key Up"};
        QTest::newRow("frmReceivable, the list of charges") << "frmReceivable" << QStringList{"seed 2", "click cmdListCharges"};
        QTest::newRow("frmAssessment, the patients' list") << "frmAssessment" << QStringList{"seed 1", "cell 1 1", "click cmdSearch"};
        // A click on a line's Particular (no box there), then Down: the box lies over a cell of the next line, with the focus.
        QTest::newRow("frmBuild_Package-edit, Down after a click on the Particular") << "frmBuild_Package-edit" << QStringList{"seed 3", "cell 3 3", "key Down"};
        // seed 2: a department entered (the box on to the line's code), then a click on the
        // Particular and Up: the box goes up from its own cell.
        QTest::newRow("frmBuild_Package-edit, Up after a department and a click on the Particular") << "frmBuild_Package-edit" << QStringList{"seed 2", "cell 4 1", "retype CS", "key Enter", "cell 4 3", "key Up"};
        QTest::newRow("frmBuild_Package-edit, Close answered No") << "frmBuild_Package-edit" << QStringList{"seed 2", "no:click cmdEditPack0"};
        // seed 2: Up from a doctor's fee's amount onto a line whose amount takes no typing: the box
        // comes over the first cell of that line that takes it, with the focus.
        QTest::newRow("frmOutpatient, Up onto an amount that takes no typing") << "frmOutpatient" << QStringList{
            "cell 1 1", "key Enter", "type OC001", "key Enter", "type 2", "key Enter", "retype MD", "key Enter", "retype D0107",
            "key Enter", "retype 4", "key Up"};
        // seed 3: the lines laid afresh by the senior box while the box lay over the fourth row: the
        // box is put away with them, and a click where it lay reaches no box over no cell.
        QTest::newRow("frmAssessment, the senior box ticked with the box over a later row") << "frmAssessment" << QStringList{
            "seed 3", "cell 1 1", "retype LB", "key Enter", "retype LB0045", "key Enter", "key Enter", "key Enter", "key Enter",
            "click chkSenior", "click txtEntry"};
        // seed 1: Save after a supply's code typed (its pick list answered) refused for the line's
        // quantity: the keys go back to the box, not to Save.
        QTest::newRow("frmAssessment, Save refused after a supply's pick list") << "frmAssessment" << QStringList{
            "seed 1", "cell 1 1", "retype CS", "key Enter", "retype CS0101", "click cmdSave"};
        // Typing after a click on a closed cell of the line.
        // seeds 9508, 9026, 9105: blanks left in an empty department, then a department typed there and refused: the cell shows blanks again, as empty as before.
        QTest::newRow("frmBuild_Package-new, a department refused after blanks left") << "frmBuild_Package-new" << QStringList{"seed 9508", "cell 1 1", "retype    ", "click txtPackageCode", "click txtEntry", "type V", "click txtPackageCode"};
        // seed 9627: Up from a line's code reaches the price of a supply's line that has no item; priced and saved, it is refused naming its row.
        QTest::newRow("frmBuild_Package-new, a supply's line without its item saved") << "frmBuild_Package-new" << QStringList{"cell 1 1", "type CS", "key Enter", "cell 2 1", "type OC", "key Enter", "type OC002", "key Enter", "key Up", "type 121", "key Enter", "retype 22", "key Enter", "cell 2 5", "retype 1", "key Enter", "click cmdPackage0"};
        // seed 9839: a quantity typed on a line without a department, then a click on its amount, which the quantity's entry fills: the grid sends the click to the row's first cell and puts the box away.
        QTest::newRow("frmBuild_Package-new, a click on the amount a quantity's entry fills") << "frmBuild_Package-new" << QStringList{"cell 1 1", "retype XR", "key Enter", "retype XR0010", "key Enter", "key Enter", "key Down", "type 3", "cell 2 6"};
        // seed 9819: an amount entered by Up on the first row, the box still over it, then another typed there and refused: the line shows again the amount entered.
        QTest::newRow("frmBuild_Package-edit, an amount refused after one entered by Up") << "frmBuild_Package-edit" << QStringList{"click txtEditPack", "retype P0001", "key Enter", "cell 1 5", "retype 2", "key Enter", "retype 8", "key Up", "paste    ", "key Ctrl+A", "key Up", "key End", "type 350.004", "key Enter"};
        // seed 9915: blanks typed over the department the box proposes on an empty line and left, then a department refused: the cell shows the blanks again.
        QTest::newRow("frmOutpatient, a department refused after blanks left over the one proposed") << "frmOutpatient" << QStringList{"seed 9915", "cell 1 3", "no:retype    ", "key Down", "no:retype OC", "no:key Down"};
        // seed 9915: a line of a department alone, the department erased to blanks and left, then another refused: the cell shows the blanks again.
        QTest::newRow("frmOutpatient, a department refused after a department alone erased to blanks") << "frmOutpatient" << QStringList{"seed 9915", "cell 1 1", "retype MD", "key Enter", "cell 1 1", "retype    ", "key Down", "retype OC", "key Down"};
        // seed 9981: a line deleted, then an amount typed over the empty row's amount and refused: the total shows the lines left.
        QTest::newRow("frmReceivable, an amount refused after a line deleted") << "frmReceivable" << QStringList{"seed 9981", "retype OC", "key Enter", "retype OC002", "key Enter", "key Enter", "key Enter", "click cmdDelete", "cell 1 6", "type -2", "no:key Enter"};
        QTest::newRow("frmBuild_Package-new, typing after a click on the Particular") << "frmBuild_Package-new" << QStringList{
            "cell 1 1", "type LB", "key Enter", "type CBC", "key Enter", "cell 1 5", "key Ctrl+A", "type 5", "cell 1 3",
            "click txtEntry", "type 6"};
        // The edit grid: typing after a click on a line's Particular, and a quantity's box left by Esc.
        QTest::newRow("frmBuild_Package-edit, typing after a click on the Particular") << "frmBuild_Package-edit" << QStringList{
            "cell 2 3", "no:click txtEdit", "no:retype LB"};
        QTest::newRow("frmBuild_Package-edit, Esc after typing") << "frmBuild_Package-edit" << QStringList{
            "cell 2 5", "click txtEdit", "retype  3 ", "no:key Escape"};
        // A loaded line given a department anew: its quantity goes back to 1, its amount stays.
        QTest::newRow("frmBuild_Package-edit, a department retyped") << "frmBuild_Package-edit" << QStringList{
            "cell 3 1", "no:key Down", "no:retype LB", "no:key Enter"};
        // A loaded line's own department entered again: the line keeps its item and its amount.
        QTest::newRow("frmBuild_Package-edit, its department entered again") << "frmBuild_Package-edit" << QStringList{
            "cell 4 1", "retype KU", "key Enter"};
        // A line's department entered again and another code looked up on it: the amount follows.
        QTest::newRow("frmBuild_Package-new, another code on a priced line") << "frmBuild_Package-new" << QStringList{
            "cell 1 1", "type LB", "key Enter", "type LB0001", "key Enter", "key Enter", "retype 2", "key Enter", "key Up",
            "retype LB", "key Enter", "retype LB0045", "key Enter"};
        // An exam already on another line: told once.
        QTest::newRow("frmBuild_Package-new, an exam already on another line") << "frmBuild_Package-new" << QStringList{
            "cell 1 1", "type LB", "key Enter", "type LB0001", "key Enter", "key Enter", "key Enter", "type LB", "key Enter",
            "type LB0001", "key Enter"};
        QTest::newRow("frmOutpatient, an exam already on another line") << "frmOutpatient" << QStringList{
            "cell 1 1", "key Enter", "type OC001", "key Enter", "type 2", "key Enter", "key Enter", "type OC001", "key Enter"};
        // A quantity entered before the exam is looked up: the amount follows the exam's price.
        // A department of another kind typed over the first of two lines and Save clicked: the save
        // stops where taking the entry begins the line anew, and stores nothing unseen.
        QTest::newRow("frmOutpatient, Save after MD typed over a line's department") << "frmOutpatient" << QStringList{
            "cell 1 1", "key Enter", "type OC002", "key Enter", "type 3", "key Enter", "key Enter", "type OC001", "key Enter",
            "type 1.5", "key Enter", "cell 1 1", "retype MD", "click cmdSave"};
        // seed 50026: a code typed on a line that showed no item, then Save: that line is a line
        // only as its look-up made it (the save read the grid without it).
        QTest::newRow("frmCharge, Save after a code typed on a line of a department alone") << "frmCharge" << QStringList{
            "seed 50026", "cell 1 1", "retype CS", "key Enter", "retype CS0410", "key Enter", "key Enter", "retype CS", "key Enter",
            "retype %", "click vkCommand1(0)"};
        QTest::newRow("frmOutpatient, a quantity before the exam") << "frmOutpatient" << QStringList{
            "cell 1 5", "retype 3", "key Enter", "cell 1 2", "retype OC002", "key Enter"};
        // A quantity entered, then the box left by Esc.
        QTest::newRow("frmOutpatient, Esc after a quantity") << "frmOutpatient" << QStringList{
            "cell 1 1", "key Enter", "type OC001", "key Enter", "type 2", "key Enter", "cell 1 5", "retype 3", "key Escape"};
        // A quantity of 0 entered, then an amount typed and left by Up.
        QTest::newRow("frmReceivable, a quantity of 0") << "frmReceivable" << QStringList{
            "retype OC", "no:key Enter", "no:retype OC002", "click cmdSave", "key Enter", "no:key Enter", "no:retype 0",
            "key Enter", "no:type 350.00", "key Up"};
        // Typing after a click on the closed Stat cell.
        QTest::newRow("frmAssessmentEntry, typing after a click on a closed cell") << "frmAssessmentEntry" << QStringList{
            "cell 1 5", "cell 1 11", "no:type 1.005", "key Enter"};
        // F3 on a line of a package loaded by its code.
        QTest::newRow("frmCharge, F3 on a package's line") << "frmCharge" << QStringList{
            "cell 1 11", "cell 1 1", "type PK01", "key Enter", "cell 2 2", "key F3"};
        // A code looked up on a row that still shows a quantity typed before: the line is priced
        // for one beside that quantity.
        QTest::newRow("frmCSREntry, a code looked up beside an earlier quantity") << "frmCSREntry" << QStringList{
            "cell 1 4", "no:type 5", "key Tab", "cell 1 1", "retype CS0410", "key Enter"};
        // A line saved, then Enter on the emptied department cell is refused.
        QTest::newRow("frmCharge, a refusal after a save") << "frmCharge" << QStringList{
            "cell 1 11", "cell 1 1", "retype OC", "key Enter", "retype OC002", "key Enter", "retype 5", "key Enter", "click vkCommand1(0)",
            "key Enter"};
        // A package's code typed and not entered, then Save.
        QTest::newRow("frmCharge, a package typed then Save") << "frmCharge" << QStringList{
            "click txtEntry", "retype PK01", "click vkCommand1(0)"};
        // A package that lists one item on two lines, then a stat line: each line keeps its own
        // row's amount (the second 100.00, not its quantity times the price shown).
        QTest::newRow("frmCharge, one item on two lines of a package, then a stat line") << "frmCharge" << QStringList{
            "click txtEntry", "retype PK67", "key Enter", "retype OC", "key Enter", "retype OC002", "key Enter", "retype 1", "key Enter",
            "retype Y", "key Enter", "click vkCommand1(0)"};
        // Another code typed over a package's line, its look-up left without an item.
        QTest::newRow("frmCharge, a package's line given a code not found") << "frmCharge" << QStringList{
            "click txtEntry", "retype PK66", "no:key Shift+Tab", "cell 2 2", "retype LB", "key Enter"};
        // A dosage looked up: its frequency is the quantity.
        QTest::newRow("frmPHEntry, a dosage's frequency") << "frmPHEntry" << QStringList{
            "retype PH1021", "key Enter", "retype BID", "key Enter", "key Enter"};
        // A line entered, then the senior citizen's check.
        QTest::newRow("frmAssessment, the senior citizen's check") << "frmAssessment" << QStringList{
            "cell 1 1", "type LB", "key Enter", "type LB0001", "key Enter", "key Ctrl+A", "type 2", "key Enter", "click chkSenior"};
        // A line's code entered again: the look-up gives it a quantity of 1, and the amount follows.
        QTest::newRow("frmAssessmentEntry, a code looked up again") << "frmAssessmentEntry" << QStringList{
            "cell 1 1", "type LB", "key Enter", "type CREA", "key Enter", "key Ctrl+A", "type 8", "key Enter", "cell 1 2", "key Enter"};
        // A department entered again on a finished line: its quantity goes back to 1.
        QTest::newRow("frmAssessment, a department entered again") << "frmAssessment" << QStringList{
            "cell 1 1", "type LB", "key Enter", "type LB0045", "key Enter", "key Ctrl+A", "type 4", "key Enter", "cell 1 1", "key Enter"};
        // The receivable's price typed again.
        QTest::newRow("frmReceivable, a price typed again") << "frmReceivable" << QStringList{
            "retype XR", "key Enter", "retype XR0010", "key Enter", "key Enter", "key Enter", "cell 1 4", "retype 1000", "key Enter"};
        // An amount typed over a line priced by its price and quantity: the price follows it.
        QTest::newRow("frmReceivable, an amount typed over a priced line") << "frmReceivable" << QStringList{
            "retype OC", "key Enter", "retype OC002", "key Enter", "retype 450", "key Enter", "key Enter",
            "retype 1000", "key Enter"};
        // A price whose amount is too large, refused: the line shows its price before it again.
        QTest::newRow("frmReceivable, a price refused for its amount") << "frmReceivable" << QStringList{
            "retype OC", "key Enter", "retype OC002", "key Enter", "retype 450", "key Enter", "retype 11000", "key Enter",
            "cell 1 4", "retype 999999999994", "key Enter"};
        QTest::newRow("frmAssessment, an amount typed over a priced line") << "frmAssessment" << QStringList{
            "cell 1 1", "type LB", "key Enter", "type LB0045", "key Enter", "key Ctrl+A", "type 350", "key Enter",
            "cell 1 6", "retype 1", "key Enter"};
        QTest::newRow("frmBuild_Package-edit, an amount typed over a stored line") << "frmBuild_Package-edit" << QStringList{
            "cell 4 5", "key Enter", "key Ctrl+A", "paste 5", "key Enter"};
        // A supply already on another line: told once.
        QTest::newRow("frmReceivable, a supply already selected") << "frmReceivable" << QStringList{
            "retype CS", "key Enter", "retype CS0101", "key Enter", "key Enter", "key Enter", "key Enter",
            "cell 2 1", "retype CS", "key Enter", "retype CS0101", "key Enter"};
        // A row typed by hand ("00") deleted by the Delete button with the box over its Item
        // Description, which is closed on the emptied row: what is typed next, and left by a
        // click on another cell or by Down, reaches it no more.
        QTest::newRow("frmPHEntry, typing after a hand-typed row deleted, left by a click") << "frmPHEntry" << QStringList{
            "key Enter", "retype 00", "key Enter", "retype OD", "click vkcmdDelete", "key Tab", "retype 6", "cell 1 1"};
        QTest::newRow("frmPHEntry, typing after a hand-typed row deleted, left by Down") << "frmPHEntry" << QStringList{
            "key Enter", "click txtEntry", "retype 00", "key Enter", "retype TID", "click vkcmdDelete", "click txtEntry",
            "retype 1", "key Down"};
        // A department entered (by leaving its cell) and no item looked up, then an amount typed
        // and the line saved: the save refuses the line, naming its row, and stores nothing.
        QTest::newRow("frmAssessment, a line saved without its item") << "frmAssessment" << QStringList{
            "cell 1 3", "no:retype XR", "click txtSname", "cell 1 5", "retype 2 3", "key Shift+Tab", "key Enter", "retype 1",
            "click cmdPrint"};
        QTest::newRow("frmAssessment, a quantity and an amount on a line without its item") << "frmAssessment" << QStringList{
            "cell 1 1", "retype LB", "key Enter", "cell 1 5", "retype 3", "key Enter", "retype 2", "click cmdSave"};
        // An amount typed over a priced line of quantity 0, entered or left: refused, the line
        // shows its amount of 0 again.
        QTest::newRow("frmReceivable, an amount typed over a quantity of 0") << "frmReceivable" << QStringList{
            "retype OC", "key Enter", "retype OC002", "key Enter", "retype 450", "key Enter", "retype 0", "key Enter",
            "retype 8", "key Enter"};
        QTest::newRow("frmReceivable, an amount typed over a quantity of 0, left by Tab") << "frmReceivable" << QStringList{
            "retype OC", "key Enter", "retype OC002", "key Enter", "retype 450", "key Enter", "retype 0", "key Enter",
            "retype 8", "key Tab"};
        QTest::newRow("frmAssessment, an amount typed over a quantity of 0") << "frmAssessment" << QStringList{
            "cell 1 1", "type LB", "key Enter", "type LB0045", "key Enter", "key Ctrl+A", "type 0", "key Enter",
            "cell 1 6", "retype 1", "key Enter"};
        QTest::newRow("frmBuild_Package-edit, an amount typed over a quantity of 0") << "frmBuild_Package-edit" << QStringList{
            "cell 4 5", "key Ctrl+A", "type 0", "key Enter", "key Ctrl+A", "paste 5", "key Enter"};
        // A STAT emptied on a line without an examination, then a click on Delete: the hint is
        // told, and the click goes no further.
        QTest::newRow("frmRequest, a click on Delete after a STAT on a line without a code") << "frmRequest" << QStringList{
            "no:cell 1 6", "no:retype 8", "key Down", "key Backspace", "no:click cmdOption(2)"};
        // A package's department or code given a value its look-up refuses, the box left by a
        // click: the line stays the package's, at the amount it stores.
        QTest::newRow("frmAssessmentEntry, a package's department refused as the box leaves") << "frmAssessmentEntry" << QStringList{
            "click cmdPackage", "no:key Up", "paste CS0101", "click txtDoctorID"};
        // A price entered after the only line was deleted: the total follows the amount it makes.
        QTest::newRow("frmAssessmentEntry, a price entered after a deletion") << "frmAssessmentEntry" << QStringList{
            "retype OC", "no:key Tab", "retype OC002", "cell 1 4", "click cmdSave", "key Tab", "key Enter", "no:click txtEntry",
            "no:paste 1,000", "key Enter"};
        // The last line of a package deleted, then the one before it: the box stands over the
        // current line's code, and what is typed there is that line's.
        QTest::newRow("frmAssessmentEntry, typing after the last lines were deleted") << "frmAssessmentEntry" << QStringList{
            "click cmdPackage", "type LB", "key Enter", "click cmdDelete", "click cmdDelete", "click txtEntry", "type XR", "key Enter"};
        // F3 on a line above a package's line, then a department typed in the box over the entry row.
        QTest::newRow("frmCharge, a department typed after F3") << "frmCharge" << QStringList{
            "click txtEntry", "retype PK01", "key Enter", "cell 2 1", "key F3", "retype XR", "key Enter"};
        // An emptied quantity refused by Enter: the line shows its quantity again beside its amount.
        QTest::newRow("frmAssessment, an emptied quantity entered") << "frmAssessment" << QStringList{
            "cell 1 1", "type LB", "key Enter", "type LB0001", "key Enter", "retype 2", "key Enter", "cell 1 5",
            "key Ctrl+A", "key Backspace", "key Enter"};
        QTest::newRow("frmReceivable, an emptied quantity entered") << "frmReceivable" << QStringList{
            "retype OC", "key Enter", "retype OC002", "key Enter", "retype 450", "key Enter", "retype 2", "key Enter",
            "cell 1 5", "key Ctrl+A", "key Backspace", "key Enter"};
        QTest::newRow("frmBuild_Package-edit, an emptied quantity entered") << "frmBuild_Package-edit" << QStringList{
            "cell 4 5", "key Ctrl+A", "key Backspace", "key Enter"};
        // A quantity of 0 typed over a stored line whose amount is its price, entered or left by
        // a click on another line: the amount is 0 x its price, as on any other line.
        QTest::newRow("frmBuild_Package-edit, a quantity of 0 over a line of one") << "frmBuild_Package-edit" << QStringList{
            "cell 2 5", "retype 0", "key Enter"};
        QTest::newRow("frmBuild_Package-edit, a quantity of 0 over a line of one, left by a click") << "frmBuild_Package-edit" << QStringList{
            "cell 2 5", "no:retype 0", "cell 4 6"};
        // A code typed over a looked-up line and left by Esc, then the line finished and saved:
        // the code is looked up as Enter looks it up, and no line posts an item of another
        // department beside the description and price of the item it showed.
        QTest::newRow("frmOutpatient, a code retyped and left by Esc") << "frmOutpatient" << QStringList{
            "cell 1 2", "retype LB0001", "key Down", "retype CS0101", "key Escape", "key Tab", "key Escape", "cell 1 1", "key Enter", "click txtSname",
            "cell 1 5", "retype 1", "key Enter", "click cmdSave"};
        // Faults the walk found once it checked every cell of every line, each replayed from the
        // window opened afresh under its seed's conditions.
        // A line found and left with its quantity unentered shows no amount; a quantity typed on
        // another line and taken by Save/Print priced it through the mark-up, and it was stored at an
        // amount the grid had not shown.
        QTest::newRow("frmAssessmentEntry, a line left unpriced priced by the entry a save took") << "frmAssessmentEntry" << QStringList{
            "seed 3", "cell 1 1", "retype LB", "key Enter", "retype CBC", "key Enter", "retype 2", "key Enter", "key Enter", "retype XR",
            "key Enter", "retype CXRPA", "key Enter", "key Up", "retype 3", "click cmdSavePrint"};
        // A line marked stat given another quantity showed the plain amount beside its "Y".
        QTest::newRow("frmCharge, a stat line's quantity entered again") << "frmCharge" << QStringList{
            "seed 3", "cell 1 1", "retype OC", "key Enter", "retype OC002", "key Enter", "retype 4", "key Enter", "retype Y", "key Enter",
            "cell 1 4", "retype 5", "key Enter"};
        // A code no look-up finds, its pick list left, shows as the line's code beside the item it replaced, without a word.
        QTest::newRow("frmAssessmentEntry, a code no look-up finds") << "frmAssessmentEntry" << QStringList{"cell 1 1", "retype LB", "key Enter", "retype CBC", "key Enter", "retype 2", "key Enter", "cell 1 2", "retype ZZZ", "key Enter"};
        // A department refused ("Item does not exists.") stays in the Department cell.
        QTest::newRow("frmAssessmentEntry, a department no look-up finds") << "frmAssessmentEntry" << QStringList{"cell 1 1", "retype ZZ", "key Enter"};
        // The line's own department entered again over a priced line replaces its Particular with the department's name.
        QTest::newRow("frmAssessmentEntry, its own department entered again") << "frmAssessmentEntry" << QStringList{"cell 1 1", "retype LB", "key Enter", "retype CBC", "key Enter", "retype 2", "key Enter", "cell 1 1", "retype LB", "key Enter"};
        // An item with no stock refused (the stock switch on) empties the line's Particular and stock location.
        QTest::newRow("frmAssessmentEntry, an item out of stock") << "frmAssessmentEntry" << QStringList{"seed 1", "cell 1 1", "retype PH", "key Enter", "retype PH5120", "key Enter"};
        // A supply already on another line refused: its code shows, the Particular emptied, the quantity 1.
        QTest::newRow("frmAssessmentEntry, a supply already on another line") << "frmAssessmentEntry" << QStringList{"seed 7001", "retype CS", "key Enter", "retype CS0220", "key Enter", "key Enter", "key Enter", "retype CS", "key Enter", "retype CS0220", "key Enter"};
        // A quantity above the stock refused (the stock switch on) writes 1 beside the earlier amount.
        QTest::newRow("frmAssessmentEntry, a quantity above the stock") << "frmAssessmentEntry" << QStringList{"seed 1", "cell 1 1", "retype PH", "key Enter", "retype PH4410", "key Enter", "retype 5", "key Enter", "cell 1 5", "retype 8", "key Enter"};
        // After a package typed by its code the box stays on the package's first line, not on the entry row.
        QTest::newRow("frmAssessment, a package by its code") << "frmAssessment" << QStringList{"cell 1 1", "retype PK66", "key Enter"};
        // A package typed and taken by Print is stored with its items' own descriptions, not its lines' as the grid showed them.
        QTest::newRow("frmAssessment, a package typed then Print") << "frmAssessment" << QStringList{"seed 7004", "cell 1 1", "no:retype PK66", "click cmdPrint"};
        // Three blanks entered as the quantity are taken without a word: no quantity beside an amount of 0.00.
        QTest::newRow("frmAssessment, a blank quantity") << "frmAssessment" << QStringList{"cell 1 1", "retype LB", "key Enter", "retype LB0001", "key Enter", "retype    ", "key Enter"};
        // An amount typed and left by a click on the last column stays in its cell unentered, the total not following it.
        QTest::newRow("frmAssessment, an amount left by a click on the last column") << "frmAssessment" << QStringList{"seed 7007", "cell 1 1", "retype LB", "key Enter", "retype LB0001", "key Enter", "key Enter", "no:retype -2", "no:cell 1 14"};
        // Three blanks entered as the quantity are taken without a word: no quantity beside an amount of 0.00.
        QTest::newRow("frmReceivable, a blank quantity") << "frmReceivable" << QStringList{"retype OC", "key Enter", "retype OC002", "key Enter", "retype 450", "key Enter", "retype    ", "key Enter"};
        // A code already on another line refused empties the line's code: the code it showed is lost.
        QTest::newRow("frmReceivable, a code already on another line") << "frmReceivable" << QStringList{"retype OC", "key Enter", "retype OC002", "key Enter", "retype 450", "key Enter", "retype 1", "key Enter", "cell 2 1", "retype OC", "key Enter", "retype OC001", "key Enter", "retype 450", "key Enter", "retype 1", "key Enter", "cell 2 2", "retype OC002", "key Enter"};
        // A line on row 8 (rows 1 to 7 empty), its amount typed: Print empties the grid, stores nothing and says nothing.
        QTest::newRow("frmReceivable, Print of a line on row 8") << "frmReceivable" << QStringList{"cell 8 1", "retype CS", "key Enter", "retype CS0220", "key Enter", "retype 45", "key Enter", "retype 450", "key Enter", "retype 1", "key Enter", "click cmdPrint"};
        // MD typed over an exam's line keeps the exam: the line shows OC002 as a doctor's fee.
        QTest::newRow("frmOutpatient, MD typed over an exam's line") << "frmOutpatient" << QStringList{"seed 7000", "cell 1 2", "no:retype OC002", "cell 1 1", "retype MD", "key Enter"};
        // The exams' department typed over a doctor's fee keeps the doctor: the line shows D0107 as an exam.
        QTest::newRow("frmOutpatient, the exams' department typed over a doctor's line") << "frmOutpatient" << QStringList{"cell 1 1", "retype MD", "key Enter", "retype D0107", "key Enter", "retype 500", "key Enter", "cell 1 1", "retype ON", "key Enter"};
        // A department refused over a doctor's fee puts the exams' department beside the doctor.
        QTest::newRow("frmOutpatient, a department refused over a doctor's line") << "frmOutpatient" << QStringList{"seed 7000", "cell 1 1", "retype MD", "key Enter", "retype D0107", "cell 1 1", "type OC", "key Enter"};
        // After Esc, Enter on the grid lays no box over the current cell.
        QTest::newRow("frmOutpatient, Enter after Esc") << "frmOutpatient" << QStringList{"seed 7000", "cell 1 1", "no:click txtEntry", "no:key Enter", "no:key Escape", "key Enter"};
        // An exam already on another line refused empties the line's code: the exam it showed is lost.
        QTest::newRow("frmOutpatient, an exam already on another line") << "frmOutpatient" << QStringList{"cell 1 2", "retype OC002", "key Enter", "retype 1", "key Enter", "cell 2 2", "retype OC001", "key Enter", "retype 1", "key Enter", "cell 2 2", "retype OC002", "key Enter"};
        // After a package typed by its code the box is hidden and the focus in the Grand Total box, not on the entry row.
        QTest::newRow("frmCharge, a package by its code") << "frmCharge" << QStringList{"cell 1 1", "retype PK65", "key Enter"};
        // After the hemodialysis packages' list, a click on the current cell lays no box.
        QTest::newRow("frmCharge, a click after the hemodialysis packages") << "frmCharge" << QStringList{"seed 7001", "click vkbtnHemoPckge", "cell 1 1"};
        // After a save, Enter on the grid lays no box over the current cell.
        QTest::newRow("frmCharge, Enter after a save") << "frmCharge" << QStringList{"seed 7003", "click vkCommand1(1)", "key End", "no:type OC002", "click vkCommand1(0)", "no:key Enter"};
        // A line marked stat, then N: it keeps the marked-up amount (1 x 450 = 540.00).
        QTest::newRow("frmCharge, a stat mark taken back") << "frmCharge" << QStringList{"seed 7006", "cell 1 1", "retype OC", "key Enter", "retype OC002", "key Enter", "key Enter", "no:retype Y", "key Up", "retype N", "no:click vkCommand1(3)"};
        // A line without its amount is left out of the posted batch after a question that names no row.
        QTest::newRow("frmCharge, a line without its amount in a batch") << "frmCharge" << QStringList{"cell 1 1", "retype XR", "key Enter", "retype XR0010", "key Enter", "retype 3", "key Enter", "key Enter", "cell 2 1", "retype LB", "key Enter", "retype LB0001", "key Enter", "click vkCommand1(0)"};
        // After Esc a click on the current cell lays no box.
        QTest::newRow("frmBuild_Package-new, a click after Esc") << "frmBuild_Package-new" << QStringList{"cell 1 1", "key Escape", "cell 1 1"};
        // Three blanks entered as the quantity are taken without a word: no quantity beside an amount of 0.00.
        QTest::newRow("frmBuild_Package-new, a blank quantity") << "frmBuild_Package-new" << QStringList{"seed 7026", "cell 1 1", "retype XR", "key Enter", "retype XR0010", "key Enter", "key Enter", "retype    ", "key Enter"};
        // An emptied quantity left by a click on its own cell is taken: no quantity beside the amount.
        QTest::newRow("frmBuild_Package-new, an emptied quantity left by a click on its cell") << "frmBuild_Package-new" << QStringList{"seed 7019", "cell 2 1", "retype LB", "key Enter", "retype LB0045", "key Enter", "key Enter", "key Backspace", "no:cell 2 5"};
        // An exam already on another line refused empties the line's code: the exam it showed is lost.
        QTest::newRow("frmBuild_Package-new, an exam already on another line") << "frmBuild_Package-new" << QStringList{"cell 1 1", "retype LB", "key Enter", "retype LB0001", "key Enter", "key Enter", "retype 1", "key Enter", "cell 2 1", "retype LB", "key Enter", "retype LB0045", "key Enter", "key Enter", "retype 1", "key Enter", "cell 2 1", "retype LB", "key Enter", "retype LB0001", "key Enter"};
        // After a save refused, Enter on the grid lays no box over the current cell.
        QTest::newRow("frmBuild_Package-edit, Enter after a refused save") << "frmBuild_Package-edit" << QStringList{"click txtEditPack", "retype P0002", "key Enter", "cell 5 1", "retype OC", "key Enter", "retype OC002", "click cmdEditPack1", "key Enter"};
        // A supply already on another line refused empties the line's Particular.
        QTest::newRow("frmBuild_Package-edit, a supply already on another line") << "frmBuild_Package-edit" << QStringList{"click txtEditPack", "retype P0002", "key Enter", "cell 5 1", "retype KU", "key Enter", "retype CS0410", "key Enter"};
        // Three blanks entered as the quantity are taken without a word: no quantity beside an amount of 0.00.
        QTest::newRow("frmBuild_Package-edit, a blank quantity") << "frmBuild_Package-edit" << QStringList{"click txtEditPack", "retype P0002", "key Enter", "cell 1 5", "retype    ", "key Enter"};
        // A code no look-up finds, its pick list left, stays as the line's code without a word.
        QTest::newRow("frmCSREntry, a code no look-up finds") << "frmCSREntry" << QStringList{"seed 7000", "retype CS0410", "no:key Enter"};
        // A word pasted as the quantity is told it is too long, not that it is no quantity.
        QTest::newRow("frmCSREntry, a word typed for a quantity") << "frmCSREntry" << QStringList{"seed 7002", "retype CS0305", "key Enter", "click txtEntry", "key Ctrl+A", "no:paste O'BRIEN"};
        // A row coded 00 and nothing else is left out of the save without a word.
        QTest::newRow("frmPHEntry, a row typed by hand left out of a save") << "frmPHEntry" << QStringList{"seed 7000", "retype PH1150", "key Enter", "retype TID", "key Enter", "key Enter", "key Enter", "retype 00", "click vkCommand1"};
        // A word pasted as the quantity is told it is too long, not that it is no quantity.
        QTest::newRow("frmPHEntry, a word typed for a quantity") << "frmPHEntry" << QStringList{"seed 7002", "retype PH1021", "key Enter", "retype BID", "key Enter", "key Ctrl+A", "no:paste O'BRIEN"};
        // A code no look-up finds, its pick list left, stays as the line's code without a word.
        QTest::newRow("frmRequest, a code no look-up finds") << "frmRequest" << QStringList{"seed 7005", "click txtEntry", "type \"", "key Enter"};
        // Blanks typed in a department cell and refused by Enter: the cell shows what it showed.
        QTest::newRow("frmReceivable, blanks in a department refused") << "frmReceivable" << QStringList{"seed 2", "retype    ", "key Delete", "key Enter"};
        // A quantity entered before any code, then Save names the line's missing code; Enter on the
        // empty code cell refuses nothing the message asked for.
        QTest::newRow("frmOutpatient, a line without its code saved") << "frmOutpatient" << QStringList{"seed 3", "cell 1 5", "no:key Enter", "click cmdSave", "key Enter"};
        // A package typed over a line's department and left by Up: the total follows its lines, and
        // the box waits on the entry row after them.
        QTest::newRow("frmAssessment, a package typed over a line, left by Up") << "frmAssessment" << QStringList{"seed 3", "cell 1 1", "retype OC", "key Enter", "retype OC001", "key Enter", "retype 1", "key Enter", "click txtDoctorID", "retype D0107", "key Enter", "no:cell 1 14", "retype PK66", "no:key Up"};
        // Another department typed over a package's line and left by Shift+Tab takes the line out of
        // the package (the user's own choice).
        QTest::newRow("frmAssessment, another department over a package's line") << "frmAssessment" << QStringList{"seed 3", "cell 1 2", "no:retype P0001", "key Enter", "no:cell 3 1", "type OC", "key Shift+Tab"};
        // A package's line passed through by Enter on its own department keeps its item and its package.
        QTest::newRow("frmAssessment, a package's department entered again") << "frmAssessment" << QStringList{"seed 3", "cell 1 2", "no:retype P0001", "key Enter", "type OC", "no:click cmdPrint", "cell 6 14", "no:key Enter"};
        // seed 9030: a department emptied and left by Down on the last row, then another refused: the line shows again the department it had before the emptying.
        QTest::newRow("frmOutpatient, a department refused after one emptied and left") << "frmOutpatient" << QStringList{"seed 9030", "cell 1 1", "retype MD", "key Enter", "cell 1 1", "key Ctrl+A", "key Backspace", "key Down", "retype XR", "key Down"};
        // seed 9038: a price typed over a package's line (its price cell open after a doctor's fee)
        // and left by Tab prices the line again, quantity x price; its stored price typed again
        // gives it back its stored amount.
        QTest::newRow("frmAssessmentEntry, a price typed over a package's line") << "frmAssessmentEntry" << QStringList{
            "seed 9038", "cell 1 1", "retype MD", "key Enter", "retype D001", "key Enter", "retype 12", "key Enter", "click cmdPackage",
            "cell 2 4", "retype 2", "key Tab", "cell 2 4", "retype 3.3333", "key Enter"};
        // seed 9572: a department entered, erased in the box, the caret moved, and another typed and refused: the line shows again the department entered.
        QTest::newRow("frmOutpatient, a department refused after one erased and the caret moved") << "frmOutpatient" << QStringList{"seed 9572", "cell 1 1", "retype md", "key Tab", "click txtEntry", "key End", "key Backspace", "key Backspace", "key Left", "paste ZZ", "key Enter"};
        // seeds 9025, 9045: a supply's code typed over a line of another department, after a supply's
        // department was entered on another line, is looked up under the line's own department: refused.
        QTest::newRow("frmBuild_Package-edit, a supply's code on a line of another department") << "frmBuild_Package-edit" << QStringList{"click txtEditPack", "retype P0002", "key Enter", "cell 5 1", "retype KU", "key Enter", "key Up", "key Up", "key Up", "key Up", "retype CS0101", "key Enter"};
        QTest::newRow("frmBuild_Package-new, a supply's code on a line of another department") << "frmBuild_Package-new" << QStringList{"cell 1 1", "retype LB", "key Enter", "retype LB0001", "key Enter", "key Enter", "retype 1", "key Enter", "cell 2 1", "retype KU", "key Enter", "key Up", "retype CS0101", "key Enter"};
        // seeds 9007, 9019, 9028: back from the package codes' list, the window lays the box over the
        // current cell before the key that empties it; refused, the cell shows what it showed before.
        QTest::newRow("frmBuild_Package-edit, a quantity emptied after the package codes' list") << "frmBuild_Package-edit" << QStringList{"click txtEditPack", "retype P0002", "key Enter", "cell 1 5", "click cmdEditPack4", "key Backspace", "key Tab"};
        // seed 9001: a package's line passed through by Enter on its own item keeps the package's
        // description, price and amount.
        QTest::newRow("frmAssessment, a package's item entered again") << "frmAssessment" << QStringList{"seed 9001", "cell 1 1", "retype PK66", "key Enter", "cell 2 2", "key Enter"};
        // seed 9004: a package typed over a line above a line begun (its department alone): the box
        // waits on the empty row after every line, the one begun included.
        QTest::newRow("frmAssessment, a package typed above a line begun") << "frmAssessment" << QStringList{"seed 9004", "cell 1 1", "retype OC", "key Enter", "retype OC001", "key Enter", "retype 1", "key Enter", "key Enter", "key Enter", "retype OC", "key Enter", "cell 1 1", "retype P0001", "key Enter"};
    }
    void replay()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, actions);
        const QList<WalkWindow> all = walkWindows();
        const auto w = std::find_if(all.begin(), all.end(), [&](const WalkWindow& x) { return x.name == window; });
        QVERIFY2(w != all.end(), qPrintable(window));
        // A replay found by a seed begins under its conditions (else those of seed 0).
        quint32 seed = 0;
        if (!actions.isEmpty() && actions.first().startsWith(QLatin1String("seed ")))
            seed = actions.takeFirst().mid(5).toUInt();
        walkConditions(*f, seed);
        std::unique_ptr<Walk> walk = start(*w);
        QVERIFY(walk->open());
        const Walk::Failure failure = walk->replay(actions);
        QVERIFY2(failure.index < 0, qPrintable(QStringLiteral("action %1 (%2): %3").arg(failure.index).arg(actions.value(failure.index), failure.what)));
    }
};

QTEST_MAIN(TestRandomWalk)
#include "tst_random_walk.moc"
