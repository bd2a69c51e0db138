; QUILLON address label: laid out on every label of a sheet when the card
; manager prints its list as labels. The label is as wide as the label
; format's width less one column and as high as its height.
$P0,0(CARD2:COMPANY:33)
$P0,1(CARD2:CONTACT:33)
$P0,2(CARD2:STREET:33)
$P0,3(CARD2:CITY:20)
$P21,3(CARD2:STATE)
$P24,3(CARD2:ZIPCODE)
