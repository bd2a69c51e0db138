; QUILLON card layout: one card printed on a page when the card manager
; prints the selected card. Columns count from 0 at the left margin, rows
; from 0 at the top margin; a line holds one command:
;   ; remark                    @col,row:text   (@Ccol centred, @Rcol ending there)
;   [col1,row1,col2,row2] box   -row,col1,col2  |col,row1,row2  lines
;   $Pcol,row(ALIAS:FIELD[:width])  a field of the card (C centred, R right)
[0,0,71,12]
@C36,1:Company Card
-2,1,70
@2,3:Company:
$P12,3(CARD2:COMPANY)
@44,3:File:
$P50,3(CARD2:CRDFILE)
@2,4:Contact:
$P12,4(CARD2:CONTACT)
@2,5:Phone(1):
$P12,5(CARD2:PHONE1)
@38,5:Phone(2):
$P48,5(CARD2:PHONE2)
@2,6:Address:
$P12,6(CARD2:STREET)
@2,7:City:
$P12,7(CARD2:CITY)
@38,7:State:
$P48,7(CARD2:STATE)
@2,8:Zipcode:
$P12,8(CARD2:ZIPCODE)
-9,1,70
@2,10:Notes:
$P2,11(CARD2:NOTES)
