// Rebreather service log: life, names, the window files "Rebreather" and the toolbars.
#include "registers/RebreatherServ.h"

#include "platform/Strings.h"
#include "platform/widgets/LevelIndicator.h"
#include "registers/CellLife.h"
#include "registers/RebreatherCard.h"
#include "registers/RebreatherLayout.h"

#include "ui_Rebreather.h"
#include "ui_RebreatherCard.h"
#include "ui_RebreatherEdit.h"

#include <QPalette>

RebreatherServ::RebreatherServ(QObject *parent)
    : RegisterDocument(QLatin1String(Rebreather::kClassName), parent),
      _records(_rebreatherServicesArray, RebreatherLayout::keyValue())
{
}

RebreatherServ::~RebreatherServ()
{
    deleteWindows();
}

QString RebreatherServ::documentTypeName()
{
    return Strings::localized("Rebreather", "Main", "error !");
}

RegisterDocument::Names RebreatherServ::names() const
{
    Names n{QStringLiteral("Main"),
            QStringLiteral("rebreatherTableViewWindowToolbar"),
            QStringLiteral("rebreatherEditWindowToolbar"),
            QStringLiteral("addRebreatherService"),
            QStringLiteral("deleteRebreatherService"),
            QStringLiteral("Inventory"),
            QStringLiteral("Rebreather")};
    n.countOneKey = QStringLiteral("One intervention");
    n.countManyKey = QStringLiteral("Interventions");
    return n;
}

RegisterDocument::Deviations RebreatherServ::deviations() const
{
    Deviations d;
    d.addEndsSelected = true;
    d.deleteClearsForm = true;
    // A log read from a file opens with its first intervention in the form.
    d.openingShowsLast = false;
    return d;
}

bool RebreatherServ::validateToolbarItem(ToolbarItem *item)
{
    if (item->itemIdentifier() == u"imprimer")
        return recordCount() > 0;
    return RegisterDocument::validateToolbarItem(item);
}

void RebreatherServ::loadWindowFiles(Windows &w)
{
    w.list = new QMainWindow;
    _ui = std::make_unique<Ui::Rebreather>();
    _ui->setupUi(w.list);
    w.table = _ui->_rebreatherTableView;
    w.countLine = _ui->nombreFichesField;

    w.edit = new QMainWindow;
    _editUi = std::make_unique<Ui::RebreatherEdit>();
    _editUi->setupUi(w.edit);
    w.pages = _editUi->editPages;
    w.views = {_editUi->view_1, _editUi->view_2, _editUi->view_3};
    w.previousButtons = {_editUi->prevButton_1, _editUi->prevButton_2, _editUi->prevButton_3};
    w.nextButtons = {_editUi->nextButton_1, _editUi->nextButton_2, _editUi->nextButton_3};
    _editUi->sofnoTimeField->setBlankText(QStringLiteral("--:--"));
    _editUi->dateField->setBlankText(QStringLiteral("--/--/---- --:--"));
    // The share used, in percent: a cell past its end of life fills the gauge, which turns red from 100.
    for (LevelIndicator *gauge : {_editUi->cell1Progress, _editUi->cell2Progress, _editUi->cell3Progress,
                                  _editUi->cell4Progress, _editUi->cell5Progress}) {
        gauge->setMinValue(0);
        gauge->setMaxValue(110);
        gauge->setWarningValue(80);
        gauge->setCriticalValue(100);
        gauge->setNumberOfTickMarks(12);
    }

    w.card = new QWidget;
    _cardUi = std::make_unique<Ui::RebreatherCard>();
    _cardUi->setupUi(w.card);
    w.cardText = _cardUi->inventaireField;
    QPalette paper = w.cardText->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    w.cardText->setPalette(paper);
}

RegisterDocument::CardFrame RebreatherServ::cardFrame() const
{
    // The cells section stands between the title and the first intervention; the separator is the log's own.
    CardFrame frame;
    frame.separator = RebreatherCard::separator();
    frame.afterTitle = false;
    return frame;
}

AttributedText RebreatherServ::cardBlock(int row) const
{
    if (row < 0 || row >= _rebreatherServicesArray.size())
        return {};
    AttributedText block;
    if (row == 0) {
        // "cell life" is read at every build of the card.
        block.append(RebreatherCard::cells(_rebreatherServicesArray.last(), CellLife::monthsFromDefaults()));
        block.append(RebreatherCard::separator());
    }
    block.append(RebreatherCard::block(_rebreatherServicesArray[row]));
    return block;
}
