; LABEL.SPC: one address label of the card manager: company, contact,
; street, then city, state and zip. A label is as wide as its format's
; LAB_WIDE less one column and LAB_HIGH lines high; text that passes its
; edge is cut. The commands are those of CARD.SPC.
$P0,1(CARD2:COMPANY)
$P0,2(CARD2:CONTACT)
$P0,3(CARD2:STREET)
$P0,4(CARD2:CITY:11)
$P12,4(CARD2:STATE)
$P15,4(CARD2:ZIPCODE)
