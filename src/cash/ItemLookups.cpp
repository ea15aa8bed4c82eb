/*
 * Looks up the code typed into the grid's code cell and fills the current line through the host.
 * LookupItem tries the department's drug pick list and then the other-revenue search.
 * LookupDoctorFee asks the doctor's-fee pricing, and LookupSupplyItem searches the store named on
 * the line. LookupSettings chooses the departments with stock, where the room class comes from and
 * which drug price applies. Each refusal goes through refuse or a catch, which shows a message and
 * sets told for the caller; cells are always read from the grid's current row.
 */
#include "cash/ItemLookups.h"
#include "platform/components/CodeSearch.h"
#include "platform/program/CashState.h"
#include "platform/components/Components.h"
#include "platform/components/Drug.h"
#include "platform/components/DrugList.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Save.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SharedState.h"
#include "pricing/rules/DoctorFee.h"

namespace cash {

LookupSettings LookupSettings::Assessment()
{
    // Drugs here always take the in-patient price, because ledgerPricesDrugs is false, and the
    // room class is read anew from the window's admission.
    LookupSettings s;
    s.drugDepartments = {{QStringLiteral("H2"), QStringLiteral("46")}, {QStringLiteral("HC"), QStringLiteral("45")}};
    s.roomClassFromAdmission = true;
    s.ledgerPricesDrugs = false;
    return s;
}

LookupSettings LookupSettings::Receivable()
{
    // The shared room class is used as it stands, and drugs take the out-patient price when the
    // ledger's patient is an out-patient.
    LookupSettings s;
    s.drugDepartments = {{QStringLiteral("HY"), QStringLiteral("155")}, {QStringLiteral("HQ"), QStringLiteral("156")}};
    s.roomClassFromAdmission = false;
    s.ledgerPricesDrugs = true;
    return s;
}

OlderItemLookups::OlderItemLookups(Program& program, ui::FlexGrid& grid, LookupSettings settings, LookupHost host)
    : m_program(program), m_grid(grid), m_settings(std::move(settings)), m_host(std::move(host))
{
}

QString OlderItemLookups::cell(int col) const
{
    return m_grid.TextMatrix(m_grid.Row(), col);
}

bool OlderItemLookups::refuse(const QString& message, const QString& title)
{
    // The exclamation icon comes only with a title; returning false lets each caller refuse in one
    // statement.
    program::box(m_program).show(message, title.isEmpty() ? ui::Icon::None : ui::Icon::Exclamation, ui::Buttons::Ok, title);
    told = true;
    return false;
}

bool OlderItemLookups::LookupItem(QString& code)
{
    components::SharedComponents& parts = program::components(m_program);
    program::CashSession& session = program::state<program::CashSession>(m_program);
    try {
        bool found = false;
        double price = 0;
        QString itemCode, text;
        parts.codeSearch->SearchMode = true;

        // Medicines and supplies of the line's own department (not of the department last
        // entered on another line): its store's drug list first.
        const QString location = m_settings.drugDepartments.value(cell(1).trimmed().toUpper());
        // A department not in the map gives "" and skips the drug step; for example, "h2 " trims
        // and upper-cases to "H2", which gives stock location "46".
        if (!location.isEmpty()) {
            // This is stored in the shared cash session, so it outlasts this look-up.
            session.CurrentLocationID = location;
            db::lookupStep(code, [&] {
                m_host.setEntryText(parts.listDrugs->ShowList(m_host.entryText(), false, session.CurrentLocationID));
                if (!parts.drug->SearchDrug(m_host.entryText(), session.CurrentLocationID))
                    return false;
                m_host.setEntryText(parts.drug->DrugCode);
                // A drug already charged on another row of this department is refused: told is set
                // and found stays false.
                if (m_host.checkCode(m_host.entryText()))
                    return refuse(QStringLiteral("Can't charge the same Medicine/Supply !"));
                itemCode = parts.drug->DrugCode;
                text = parts.drug->DrugName;
                const bool outPrice = m_settings.ledgerPricesDrugs && session.LedgerOutPatient;
                price = text::leadingValue(outPrice ? parts.drug->Invent.SellingPriceOut : parts.drug->Invent.SellingPriceIn);
                found = true;
                return true;
            });
        }

        // This step runs after the drug step as well; an item found here replaces the drug's code
        // and text.
        db::lookupStep(code, [&] {
            parts.codeSearch->OtherSectionID = cell(1);
            if (!parts.codeSearch->SearchListing(code, 21))
                return false;
            found = true;
            const auto& item = parts.codeSearch->OtherRevenueRecord;
            itemCode = item.ResultCode;
            text = item.OtherRevenue;
            SelectedPatient& patient = program::state<SelectedPatient>(m_program);
            // This overwrites the shared selected patient's room class, which the next lines then
            // read.
            if (m_settings.roomClassFromAdmission)
                patient.RoomClassID = Validate_RoomClassID(m_host.admissionNumber());
            const QString roomClass = patient.RoomClassID.trimmed();
            static const QStringList classes{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                             QStringLiteral("E")};
            // Only classes A to E set a rate; any other class leaves the price as it stood before
            // this step.
            if (classes.contains(roomClass))
                price = text::leadingValue(item.rate(roomClass));
            return true;
        });

        // A price of 0 marks the price as still to be typed ("Y"); "N" makes the grid skip the
        // price column.
        const QString priceEntry = price == 0 ? QStringLiteral("Y") : QStringLiteral("N");
        // A drug already charged (told) leaves the line not found, unless the other-revenue search
        // of the code typed found an item: that item is the line's.
        if (!found)
            return false;
        // The comparison uses the department and the code found, not the code typed.
        if (m_host.isDuplicateItem(m_grid.Row(), cell(1), itemCode))
            return refuse(QStringLiteral("Exam already selected."), QStringLiteral("Assessment"));
        m_host.setLine({{2, itemCode}, {3, text}, {4, text::priceText(price, text::PriceOrigin::Read)}, {8, priceEntry}});
        return true;
    } catch (const std::exception& e) {
        program::box(m_program).show(ui::errorText(e), ui::Icon::Critical);
        told = true;
        return false;
    }
}

bool OlderItemLookups::LookupDoctorFee(QString& code)
{
    const std::optional<pricing::DoctorFeeLine> fee = pricing::SearchDoctorFee(program::components(m_program).codeSearch, code);
    // An empty result means nothing was found; no message is shown and told is left unchanged.
    if (!fee)
        return false;
    // Price and quantity are emptied, so the fee line carries only its code and description.
    m_host.setLine({{2, fee->code}, {3, fee->description}, {4, QString()}, {5, QString()}});
    return true;
}

bool OlderItemLookups::LookupSupplyItem(QString& code)
{
    components::SharedComponents& parts = program::components(m_program);
    try {
        const QString location = cell(10);
        parts.listDrugs->ListTitle = ProperCase(cell(3));
        bool found = false;
        double price = 0;
        QString itemCode, text;
        db::lookupStep(code, [&] {
            // A code that is not all digits opens the pick list, titled with the line's
            // particular. The choice replaces code, which the caller also sees because code is
            // passed by reference.
            if (!text::isNumeric(code)) {
                parts.listDrugs->DrugsORCSR = false;
                code = parts.listDrugs->ShowList(code, false, location);
            }
            if (!parts.drug->SearchDrug(code, location))
                return false;
            itemCode = parts.drug->DrugCode;
            text = parts.drug->DrugName;
            // The senior price takes the in-patient price; every other line takes the out-patient
            // price.
            price = text::leadingValue(m_host.seniorPrice() ? parts.drug->Invent.SellingPriceIn : parts.drug->Invent.SellingPriceOut);
            found = true;
            return true;
        });
        if (!found)
            return false;
        if (!m_host.isItemUnique(cell(1), itemCode, m_grid.Row()))
            return refuse(QStringLiteral("Supply already selected."), QStringLiteral("Assessment"));
        m_host.setLine({{2, itemCode}, {3, text}, {4, text::priceText(price, text::PriceOrigin::Read)},
                        {8, price == 0 ? QStringLiteral("Y") : QStringLiteral("N")}});
        return true;
    } catch (const std::exception&) {
        // Any error gets this fixed message, with no title and so no icon.
        return refuse(QStringLiteral("Unknown error occurred."));
    }
}

QString OlderItemLookups::Validate_RoomClassID(const QString& idNum)
{
    const QString number = idNum.trimmed();
    // For example, "12345B" or an empty number gives "A" without any search.
    if (number.isEmpty() || number.endsWith(QLatin1Char('B')))
        return QStringLiteral("A");
    // The window's own patient decides, not the patient selected in the main window.
    if (!text::isNumeric(m_host.hospitalNumber()))
        return QStringLiteral("A");
    components::clsPatientSearch* search = program::components(m_program).patientSearch.get();
    // A copy is made, because ValidateAdmission takes the number by non-const reference.
    QString id = idNum;
    if (search && search->ValidateAdmission(id))
        return search->Admission().RoomClassID;
    // An admission the search does not validate, or no patient search at all, gives "".
    return QString();
}

QString ProperCase(const QString& text)
{
    // Everything is lower-cased, then a letter at the start or after whitespace is upper-cased:
    // "HEMO PHARMACY" becomes "hemo pharmacy", then "Hemo Pharmacy". A letter after any other
    // character stays lower-case.
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = c.isSpace();
    }
    return out;
}

} // namespace cash
