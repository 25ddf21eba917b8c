// Wreck directory: life, names and the window files "Epaves".
#include "directories/RepEpaves.h"

#include "directories/EpavesCard.h"
#include "directories/EpavesLayout.h"
#include "settings/ReferenceLists.h"

#include "ui_Epaves.h"
#include "ui_EpavesCard.h"
#include "ui_EpavesEdit.h"

#include <QImage>
#include <QPalette>

RepEpaves::RepEpaves(QObject *parent)
    : RegisterDocument(QLatin1String(Epaves::kClassName), parent), _records(_repertoireDesEpaves, EpavesLayout::keyValue())
{
}

RepEpaves::~RepEpaves()
{
    deleteWindows();
}

QString RepEpaves::documentTypeName()
{
    return QStringLiteral("Epaves");
}

RegisterDocument::Names RepEpaves::names() const
{
    return {QStringLiteral("Epaves"),
            QStringLiteral("wreckTableViewWindowToolbar"),
            QStringLiteral("wreckEditWindowToolbar"),
            QStringLiteral("addWreck"),
            QStringLiteral("deleteWreck"),
            QStringLiteral("Wrecks"),
            QStringLiteral("Epaves")};
}

std::span<const RegisterDocument::ReferenceCombo> RepEpaves::referenceCombos() const
{
    static const ReferenceCombo combos[] = {
        {"typeEpaveField", ReferenceLists::tableauDesTypesEpaves},
        {"causeNaufrageEpaveField", ReferenceLists::tableauDesCausesNaufrages},
    };
    return combos;
}

void RepEpaves::loadWindowFiles(Windows &w)
{
    w.list = new QMainWindow;
    _ui = std::make_unique<Ui::Epaves>();
    _ui->setupUi(w.list);
    w.table = _ui->_epavesTableView;
    w.countLine = _ui->nombreFichesField;

    w.edit = new QMainWindow;
    _editUi = std::make_unique<Ui::EpavesEdit>();
    _editUi->setupUi(w.edit);
    w.pages = _editUi->editPages;
    w.views = {_editUi->view_1, _editUi->view_2, _editUi->view_3, _editUi->view_4, _editUi->view_5};
    w.previousButtons = {_editUi->prevButton_1, _editUi->prevButton_2, _editUi->prevButton_3, _editUi->prevButton_4,
                         _editUi->prevButton_5};
    w.nextButtons = {_editUi->nextButton_1, _editUi->nextButton_2, _editUi->nextButton_3, _editUi->nextButton_4,
                     _editUi->nextButton_5};
    _editUi->photoEpaveView->setPlaceholder(QImage(QStringLiteral(":/images/noPhoto.png")));
    _editUi->dateVisiteField->setDateValue(QDateTime());
    _editUi->miseAJourField->setDateValue(QDateTime());

    w.card = new QWidget;
    _cardUi = std::make_unique<Ui::EpavesCard>();
    _cardUi->setupUi(w.card);
    w.cardText = _cardUi->repertoireField;
    // The card is a page of coloured text on paper, whatever the desktop's theme.
    QPalette paper = w.cardText->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    w.cardText->setPalette(paper);
}

AttributedText RepEpaves::cardBlock(int row) const
{
    return row >= 0 && row < _repertoireDesEpaves.size() ? EpavesCard::block(_repertoireDesEpaves[row])
                                                         : AttributedText();
}
