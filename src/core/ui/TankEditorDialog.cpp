/*
 * Builds the modal tank editor and writes its result through TankStore. prepareAdd or prepareEdit
 * fills the boxes and sets m_adding; then the dialog is shown, by addNewTank or by the caller.
 * acceptTank checks size, name and description in that order, stops at the first refusal with the
 * focus on that box, and on success calls store.add with a timestamp or store.update, then sets
 * m_saved and accepts. Each radio button's toggled handler keeps m_waterType current, and showing
 * or activating the dialog turns off the shell's Print command.
 */
#include "core/ui/TankEditorDialog.h"

#include "core/ui/HelpWindow.h"
#include "core/ui/ShellInterfaces.h"
#include "core/AppContext.h"
#include "core/Dates.h"
#include "core/ui/EntryWidgets.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <QVBoxLayout>

namespace {
// Caption of every refusal box raised through refuse.
const QString kOops = QStringLiteral("Oops!");
// Shared by the leave check and by OK, so both refuse a non-number with the same words.
const QString kSizeNotNumber = QStringLiteral("Tanksize entries must be a number.");

// Limits what the keeper can type without cutting a longer value that comes
// from the tank's row (a maximum length would truncate "120.5" to "120.").
class TypedLengthValidator : public QValidator {
public:
    TypedLengthValidator(int maximum, QObject* parent) : QValidator(parent), m_maximum(maximum) {}
    State validate(QString& input, int&) const override
    {
        // Only the length counts: any text of four characters or fewer is Acceptable, and a fifth
        // typed character is rejected.
        return input.size() <= m_maximum ? Acceptable : Invalid;
    }

private:
    int m_maximum;
};

QString sizeText(const std::optional<double>& size)
{
    // Fifteen significant digits in 'g' form show a stored 55.0 as "55" and 120.5 as "120.5"; a
    // tank without a size gets an empty box.
    return size ? QString::number(*size, 'g', 15) : QString();
}
} // namespace

TankEditorDialog::TankEditorDialog(AppContext& ctx, IShell* shell, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_shell(shell)
{
    setObjectName(QStringLiteral("TankEditorDialog"));
    addHelpKey(this, QStringLiteral("tanks.html"));
    setWindowTitle(QStringLiteral("Add a New Tank to the List"));
    setModal(true);

    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_nameEdit->setMaxLength(50);

    m_sizeEdit = new QLineEdit(this);
    m_sizeEdit->setObjectName(QStringLiteral("sizeEdit"));
    // Four characters let sizes up to 9999 be typed, the limit OK enforces.
    m_sizeEdit->setValidator(new TypedLengthValidator(4, m_sizeEdit));
    m_sizeSpinner = new UpDown(this);
    m_sizeSpinner->setObjectName(QStringLiteral("sizeSpinner"));
    // The spinner's range stops at 1000 even though up to 9999 can be typed.
    m_sizeSpinner->setRange(0, 1000);
    m_sizeSpinner->setSingleStep(1);
    m_sizeSpinner->setBuddy(m_sizeEdit);

    m_descriptionEdit = new QLineEdit(this);
    m_descriptionEdit->setObjectName(QStringLiteral("descriptionEdit"));
    m_descriptionEdit->setMaxLength(50);

    m_waterTypeGroup = new QGroupBox(QStringLiteral("Select Water Type"), this);
    m_waterTypeGroup->setObjectName(QStringLiteral("waterTypeGroup"));
    auto makeOption = [this](const char* name, const QString& caption, const QString& code) {
        auto* option = new QRadioButton(caption, m_waterTypeGroup);
        option->setObjectName(QString::fromLatin1(name));
        // A code is written only when its option becomes checked, so the option being unchecked
        // never overwrites it.
        connect(option, &QRadioButton::toggled, this, [this, code](bool on) {
            if (on)
                m_waterType = code;
        });
        return option;
    };
    // Codes 1 to 5 are the values stored in the tank row and matched by optionFor.
    m_freshwaterOption = makeOption("freshwaterOption", QStringLiteral("Freshwater"), QStringLiteral("1"));
    m_saltwaterOption = makeOption("saltwaterOption", QStringLiteral("Saltwater (fish only)"), QStringLiteral("2"));
    m_reefOption = makeOption("reefOption", QStringLiteral("Marine Reef"), QStringLiteral("3"));
    m_brackishOption = makeOption("brackishOption", QStringLiteral("Brackish"), QStringLiteral("4"));
    m_pondOption = makeOption("pondOption", QStringLiteral("Pond"), QStringLiteral("5"));
    auto* waterLayout = new QVBoxLayout(m_waterTypeGroup);
    for (QRadioButton* option : {m_freshwaterOption, m_saltwaterOption, m_reefOption, m_brackishOption, m_pondOption})
        waterLayout->addWidget(option);

    m_notesEdit = new QPlainTextEdit(this);
    m_notesEdit->setObjectName(QStringLiteral("notesEdit"));
    // Tab moves on to OK instead of putting a tab into the notes.
    m_notesEdit->setTabChangesFocus(true);

    m_okButton = new QPushButton(QStringLiteral("&OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    m_okButton->setAutoDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // Enter anywhere in the dialog presses OK, never Cancel.
    m_cancelButton->setAutoDefault(false);
    connect(m_okButton, &QPushButton::clicked, this, &TankEditorDialog::acceptTank);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Enter a short name for your tank"), this), 0, 0);
    grid->addWidget(m_nameEdit, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Size (in Gals.)"), this), 0, 1);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(0);
    sizeRow->addWidget(m_sizeEdit);
    sizeRow->addWidget(m_sizeSpinner);
    grid->addLayout(sizeRow, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Enter a longer description of your tank"), this), 2, 0, 1, 2);
    grid->addWidget(m_descriptionEdit, 3, 0, 1, 2);
    grid->addWidget(m_waterTypeGroup, 4, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Record Equipment, Tank History, Notes, Comments, etc. here"), this),
                    5, 0, 1, 2);
    grid->addWidget(m_notesEdit, 6, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    setTabOrder(m_nameEdit, m_sizeEdit);
    setTabOrder(m_sizeEdit, m_descriptionEdit);
    setTabOrder(m_descriptionEdit, m_freshwaterOption);
    // The radio buttons make one tab stop; from the last of them Tab goes on to the notes.
    setTabOrder(m_pondOption, m_notesEdit);
    setTabOrder(m_notesEdit, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);

    // The size is checked whenever the keeper leaves its box (not for Cancel).
    m_leave = new LeaveChecker(this);
    // Leaving the size box with a non-number is refused; Cancel is exempt, so the dialog can
    // always be closed.
    m_leave->addCheck(m_sizeEdit, [this] { return checkTankSize(); });
    m_leave->addExempt(m_cancelButton);
}

TankEditorDialog::~TankEditorDialog() = default;

void TankEditorDialog::prepareAdd()
{
    // A fresh record drops the previous tank's fields, key included.
    m_record = TankRecord();
    m_saved = false;
    // SALT and FRESH preselect saltwater or freshwater; any other default leaves the options as
    // they are.
    if (m_ctx.defWaterType == QLatin1String("SALT"))
        selectWaterType(QStringLiteral("2"));
    else if (m_ctx.defWaterType == QLatin1String("FRESH"))
        selectWaterType(QStringLiteral("1"));
    m_sizeEdit->setText(QStringLiteral("55"));
    m_adding = true;
    setWindowTitle(QStringLiteral("Add a New Tank to the List"));
}

void TankEditorDialog::addNewTank()
{
    prepareAdd();
    exec();
}

void TankEditorDialog::prepareEdit(const TankRecord& tank)
{
    // The whole row is kept so the update writes back fields the dialog does not show.
    m_record = tank;
    m_saved = false;
    showWholeText(m_nameEdit, tank.tankname, 50);
    // Set directly as well: toggled does not fire for an option already checked, and a code with
    // no option is still written back unchanged.
    m_waterType = tank.watertype;
    if (QRadioButton* option = optionFor(tank.watertype))
        option->setChecked(true);
    m_notesEdit->setPlainText(tank.tanknotes);
    // Compared at OK to tell whether the keeper changed the notes.
    m_shownNotes = m_notesEdit->toPlainText();
    showWholeText(m_descriptionEdit, tank.tankdesc, 50);
    m_sizeEdit->setText(sizeText(tank.tanksize));
    m_adding = false;
    setWindowTitle(QStringLiteral("Change Tank Info for ") + tank.tankname);
}

QRadioButton* TankEditorDialog::optionFor(const QString& code) const
{
    if (code == QLatin1String("1"))
        return m_freshwaterOption;
    if (code == QLatin1String("2"))
        return m_saltwaterOption;
    if (code == QLatin1String("3"))
        return m_reefOption;
    if (code == QLatin1String("4"))
        return m_brackishOption;
    if (code == QLatin1String("5"))
        return m_pondOption;
    return nullptr;
}

void TankEditorDialog::selectWaterType(const QString& code)
{
    // An unknown code changes nothing; m_waterType is set here because checking an already checked
    // option emits no toggled.
    if (QRadioButton* option = optionFor(code)) {
        option->setChecked(true);
        m_waterType = code;
    }
}

bool TankEditorDialog::refuse(const QString& text, QWidget* focus)
{
    return refuseField(m_ctx.services, focus, kOops, text);
}

bool TankEditorDialog::checkTankSize()
{
    if (isNumber(m_sizeEdit->text()))
        return true;
    return refuse(kSizeNotNumber, m_sizeEdit);
}

void TankEditorDialog::acceptTank()
{
    const QString size = m_sizeEdit->text();
    // An empty box is refused before any parsing.
    if (size.isEmpty()) {
        refuse(QStringLiteral("The tank size must be a number less than 10,000 gallons."), m_sizeEdit);
        return;
    }
    // Tested before the full parse, so a size over 9999 gets the limit message rather than the
    // not-a-number one.
    if (leadingNumber(size) > 9999) {
        refuse(QStringLiteral("The tank size must be less than 10,000 gallons."), m_sizeEdit);
        return;
    }
    // A size that only begins with a number ("12ab") would be stored as
    // something the keeper never typed; it is refused like on leaving the box.
    const std::optional<double> gallons = parseNumber(size);
    if (!gallons) {
        refuse(kSizeNotNumber, m_sizeEdit);
        return;
    }
    // A parsed negative such as -5 is refused even though it is a number.
    if (*gallons < 0) {
        refuse(QStringLiteral("The tank size must not be negative."), m_sizeEdit);
        return;
    }

    const QString name = m_nameEdit->text();
    // 51 or more characters are refused; exactly 50 passes.
    if (name.size() > 50) {
        refuse(QStringLiteral("The tank name must be less than 50 characters."), m_nameEdit);
        return;
    }
    // A name of blanks only names nothing the keeper could tell apart.
    if (name.trimmed().isEmpty()) {
        refuse(QStringLiteral("You must enter a name for your tank."), m_nameEdit);
        return;
    }
    if (name.contains(QLatin1Char('"'))) {
        refuse(QStringLiteral("The tank name cannot contain a quote(\") character."), m_nameEdit);
        return;
    }

    const QString desc = m_descriptionEdit->text();
    // Same limit as the name: 51 characters or more are refused.
    if (desc.size() >= 51) {
        refuse(QStringLiteral("The long description must be less than 50 characters."), m_descriptionEdit);
        return;
    }

    // Starts from the loaded record so its key and the fields the dialog does not show carry over.
    TankRecord rec = m_record;
    rec.tankname = name;
    rec.tanksize = *gallons;
    rec.tankdesc = desc;
    // The editor shows line ends and no-break spaces as its own; notes the
    // keeper did not touch keep the text they were stored with.
    const QString notes = m_notesEdit->toPlainText();
    // When adding, the notes are always taken as shown.
    if (m_adding || notes != m_shownNotes)
        rec.tanknotes = notes;
    rec.watertype = m_waterType;

    TankStore store(m_ctx.db());
    QString error;
    // Adding stamps the new key from the injected clock when one is set, else from the system
    // time; update keeps the stored key.
    const TankWrite result = m_adding ? store.add(rec, m_ctx.services.clock ? m_ctx.services.clock->now()
                                                                              : QDateTime::currentDateTime(),
                                                  &error)
                                      : store.update(rec, &error);
    // A failed write keeps the dialog open: a duplicate name gets its own advice, any other
    // failure shows the store's error text.
    if (result != TankWrite::Ok) {
        const QString text =
            result == TankWrite::DuplicateName
                ? QStringLiteral("That identical tank name already exists. Make your new tank name unique by "
                                 "changing or adding at least one letter.")
                : QStringLiteral("ERROR ") + error + QStringLiteral(" occurred.");
        m_ctx.services.tell(text, QString(), MsgIcon::None);
        return;
    }

    // The record is kept as written, and m_saved tells the caller that OK wrote the row.
    m_record = rec;
    m_saved = true;
    accept();
}

void TankEditorDialog::disableFilePrint()
{
    // Without a shell there is no Print command to turn off.
    if (m_shell)
        m_shell->claimFilePrint(false, QStringLiteral("&Print"));
}

bool TankEditorDialog::event(QEvent* event)
{
    // Both Show and WindowActivate are caught, so coming back to the dialog from another window
    // turns Print off again; the event always goes on to QDialog.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        disableFilePrint();
    return QDialog::event(event);
}
