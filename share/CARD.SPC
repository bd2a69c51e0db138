; CARD.SPC: one card of the card manager, printed by Print, "Print
; selected item". A framed card with every field of the record.
;
; One command a line; positions are column first, then row, from 0 at the
; page's top left corner:
;   @col,row:text       text (@C centres it on col, @R ends it before col)
;   [c1,r1,c2,r2]       a box       -row,c1,c2   a line across
;   |col,r1,r2          a line down
;   $P col,row(CARD2:FIELD[:width])   a field of the card (C and R align)
[0,0,63,13]
@C32,1:Business Card
-2,1,62
@2,3:Company:
$P12,3(CARD2:COMPANY)
@2,4:Contact:
$P12,4(CARD2:CONTACT)
@2,5:Phone 1:
$P12,5(CARD2:PHONE1)
@2,6:Phone 2:
$P12,6(CARD2:PHONE2)
@2,7:Address:
$P12,7(CARD2:STREET)
@2,8:City:
$P12,8(CARD2:CITY)
@36,8:State:
$P43,8(CARD2:STATE)
@47,8:Zip:
$P52,8(CARD2:ZIPCODE)
@2,9:File:
$P12,9(CARD2:CRDFILE)
-10,1,62
@2,11:Notes:
$P2,12(CARD2:NOTES)
