// The earlier specification's pricing script, the older form of the
// waybill script. Money texts are kopeck expressions that the report
// formats when the object prints. Row numbers are those of the users'
// older pricing tables.
var
  TSum: Currency;    // cost of the current line; kept when no row applies
  StINDS: Currency;  // value with VAT of the current line; kept when not set
  z: Currency;       // sheet sum of StINDS for SumVsSNds
  VsNds: Currency;   // sheet sum of StINDS for Sum6
  VNds: Currency;    // sheet sum of the line VAT amounts as printed
  VNdsS: Currency;   // part of the VAT taken out of Sum6

  // The cost row of the current line (0: none) and its cost; the unit
  // price case (0: none) and its price.
  CostRow, PriceRow: Integer;
  Cost, UnitPrice: Currency;

  // Percent factors of the current line.
  tr, opt, sk, rz, ob, nds, np, us: Extended;

// Half a hundredth added on both sides of zero.
function Rounding(value: Extended): Extended;
begin
  Result := Trunc(value * 100 + 0.5) / 100;
end;

// A bracketed expression the report prints with two decimals and a comma.
function kopeiki(value: Extended): String;
begin
  Result := '[' + FloatToStr(value) + ' #n%2,2f]';
end;

// Rounded per portion, then times the portions; without portions (KolPor
// 0) the line is priced as a whole rather than dividing by zero.
function PerPortion(price, KolPor: Extended): Extended;
begin
  if KolPor = 0 then
    Result := Rounding(price)
  else
    Result := Rounding(price / KolPor) * KolPor;
end;

// Rounded to tens, per portion when the line is sold in portions.
function ToTens(P, KolPor: Extended): Extended;
begin
  if KolPor = 0 then
    Result := Round(P / 10) * 10
  else
    Result := Round(P / KolPor / 10) * 10 * KolPor;
end;

function ToKopecks(x: Extended): Extended;
begin
  Result := Round(x * 100) / 100;
end;

// W less the VAT it holds.
function WithoutVatPart(W, NDS: Extended): Extended;
begin
  Result := W - Rounding(W * NDS / (100 + NDS));
end;

function WithVat: Boolean;
begin
  Result := <Pr_ONds> = '1';
end;

function FromReleasePrice: Boolean;
begin
  Result := <Pr_SchCenPriobr> = '0';
end;

function Kind5: Boolean;
begin
  Result := <frxDatasetPrStr."IdPrizLog"> = 5;
end;

function Kind6: Boolean;
begin
  Result := (<frxDatasetPrStr."IdPrizLog"> = 6) or (<frxDatasetPrStr."IdPrizLog"> = 41);
end;

function Group99: Boolean;
begin
  Result := <frxDatasetPrStr."KodGr"> = 99;
end;

function Discounted: Boolean;
begin
  Result := <frxDatasetPrStr."SkidOv"> <> 0;
end;

function ByMarkups: Boolean;
begin
  Result := VarIsNull(<frxDatasetPrStr."priznsyria">);
end;

function ByPortions: Boolean;
begin
  Result := <frxDatasetPrStr."PrRazl"> = '*';
end;

function VatInPrice: Boolean;
begin
  Result := <frxDatasetPrStr."PrLogBKS"> <> 0;
end;

function CenO: Extended;
begin
  Result := <frxDatasetPrStr."CenO">;
end;

function CenRoz: Extended;
begin
  Result := <frxDatasetPrStr."CenRoz">;
end;

function KolF: Extended;
begin
  Result := <frxDatasetPrStr."KolF">;
end;

function KolFLessKolOv: Extended;
begin
  Result := <frxDatasetPrStr."KolF"> - <frxDatasetPrStr."KolOv">;
end;

function KolPor: Extended;
begin
  Result := <frxDatasetPrStr."KolPor">;
end;

procedure ReadFactors;
begin
  tr := 1 + <frxDatasetPrStr."NalTr"> / 100;
  opt := 1 + <frxDatasetPrStr."NacOpt"> / 100;
  sk := 1 - <frxDatasetPrStr."SkidPokup"> / 100;
  rz := 1 + <frxDatasetPrStr."NacRozn"> / 100;
  ob := 1 + <frxDatasetPrStr."NacObpit"> / 100;
  nds := 1 + <frxDatasetPrStr."NDS"> / 100;
  np := 1 + <frxDatasetPrStr."NalProd"> / 100;
  us := 1 + <frxDatasetPrStr."Usl"> / 100;
end;

// The products the rows share.
function Wholesale: Extended;
begin
  Result := CenO * tr * opt * sk;
end;

function WholesaleFromPurchase: Extended;
begin
  Result := <frxDatasetPrStr."CenPriobr"> * tr * opt * sk;
end;

function RetailKind5(extra: Extended): Extended;
begin
  Result := CenO * tr * rz * ob * nds * extra;
end;

function RetailKind6(extra: Extended): Extended;
begin
  Result := CenO * ob * extra;
end;

procedure CostIs(RowNumber: Integer; value: Extended);
begin
  CostRow := RowNumber;
  Cost := value;
end;

// The line cost and its row; CostRow stays 0 when no row applies.
procedure PriceCost;
begin
  CostRow := 0;
  ReadFactors;
  if <frxDatasetPrStr."Usl"> = 0 then begin
    if <frxDatasetPrStr."CenPriobr"> = 0 then begin
      if WithVat then begin
        if Kind5 and not Group99 and Discounted then CostIs(1, Rounding(Rounding(Wholesale) * KolFLessKolOv))
        else if Kind5 then CostIs(2, Rounding(Rounding(Wholesale) * KolF))
        else if Kind6 and not Group99 then CostIs(3, Rounding(Rounding(CenO * sk * opt) * KolF))
        else if Kind6 then CostIs(4, Rounding(Rounding(CenO * sk) * KolF));
      end else if ByMarkups then begin
        if not ByPortions then begin
          if Kind5 then CostIs(5, Rounding(Rounding(RetailKind5(np)) * KolF))
          else if Kind6 then CostIs(6, Rounding(Rounding(RetailKind6(np)) * KolF));
        end else if Kind5 then begin
          if not Group99 then CostIs(7, Rounding(PerPortion(RetailKind5(np), KolPor) * KolF))
          else CostIs(8, Rounding(Rounding(RetailKind5(np)) * KolF));
        end else if Kind6 then begin
          if not Group99 then CostIs(9, Rounding(PerPortion(RetailKind6(np), KolPor) * KolF))
          else CostIs(10, Rounding(Rounding(RetailKind6(np)) * KolF));
        end;
      end else if Discounted then CostIs(11, Rounding(CenRoz * KolFLessKolOv))
      else CostIs(12, Rounding(CenRoz * KolF));
    end else begin
      if FromReleasePrice then begin
        if WithVat and not Group99 and not VatInPrice then CostIs(13, Rounding(Rounding(Wholesale) * KolF))
        else if WithVat and not Group99 then
          // the product is not rounded
          CostIs(14, Rounding(WithoutVatPart(Rounding(Wholesale), <frxDatasetPrStr."NDS">)) * KolF)
        else if WithVat then CostIs(15, Rounding(CenO * KolF))
        else if Discounted then CostIs(16, Rounding(CenRoz * KolFLessKolOv))
        else CostIs(17, Rounding(CenRoz * KolF));
      end else if WithVat then CostIs(18, Rounding(Rounding(WholesaleFromPurchase) * KolF))
      else CostIs(19, Rounding(CenRoz * KolF));
    end;
  end else begin
    if <frxDatasetPrStr."CenPriobr"> = 0 then begin
      if WithVat then begin
        if Kind5 then CostIs(20, Rounding(Rounding(Wholesale) * KolF))
        else if Kind6 and not Group99 then CostIs(21, Rounding(Rounding(CenO * sk) * opt * KolF))
        else if Kind6 then CostIs(22, Rounding(Rounding(CenO * sk) * KolF));
      end else if ByMarkups then begin
        if not ByPortions then begin
          if Kind5 then CostIs(23, Rounding(Rounding(RetailKind5(us)) * KolF))
          else if Kind6 then CostIs(24, Rounding(Rounding(RetailKind6(us)) * KolF));
        end else if Kind5 then begin
          if not Group99 then CostIs(25, Rounding(PerPortion(RetailKind5(us), KolPor) * KolF))
          else CostIs(26, Rounding(Rounding(RetailKind5(us)) * KolF));
        end else if Kind6 then begin
          if not Group99 then CostIs(27, Rounding(PerPortion(RetailKind6(us), KolPor) * KolF))
          else CostIs(28, Rounding(Rounding(RetailKind6(us)) * KolF));
        end;
      end else
        CostIs(29, Rounding(CenRoz * KolF));
    end else begin
      if FromReleasePrice and WithVat then CostIs(30, Rounding(Rounding(Wholesale) * KolF))
      else if WithVat then CostIs(31, Rounding(Rounding(WholesaleFromPurchase) * KolF))
      else CostIs(32, Rounding(CenRoz * KolF));
    end;
  end;
end;

procedure PriceIs(CaseNumber: Integer; value: Extended);
begin
  PriceRow := CaseNumber;
  UnitPrice := value;
end;

// The unit price Cen4_1 shows and its case; PriceRow stays 0 when none applies.
procedure PriceUnit;
var
  P, Q: Extended;
begin
  PriceRow := 0;
  ReadFactors;
  if <frxDatasetPrStr."Usl"> = 0 then begin
    if <frxDatasetPrStr."CenPriobr"> = 0 then begin
      if WithVat and Kind5 then begin
        if Group99 then PriceIs(1, Wholesale) else PriceIs(1, Rounding(Wholesale));
      end else if WithVat and Kind6 then begin
        if Group99 then PriceIs(2, CenO * sk) else PriceIs(2, Rounding(CenO * sk * opt));
      end else if not WithVat and ByMarkups and (Kind5 or Kind6) then begin
        // the unit prices of cost rows 5 to 10
        if Kind5 then P := RetailKind5(np) else P := RetailKind6(np);
        if ByPortions and not Group99 then PriceIs(3, PerPortion(P, KolPor)) else PriceIs(3, Rounding(P));
      end else if not WithVat and not ByMarkups then
        PriceIs(4, CenRoz);
    end else begin
      if FromReleasePrice and WithVat then begin
        P := Rounding(Wholesale);
        if not Group99 and VatInPrice then PriceIs(5, Rounding(WithoutVatPart(P, <frxDatasetPrStr."NDS">)))
        else PriceIs(5, P);
      end else if WithVat then PriceIs(6, Rounding(WholesaleFromPurchase))
      else PriceIs(7, CenRoz);
    end;
  end else begin
    if <frxDatasetPrStr."CenPriobr"> = 0 then begin
      if WithVat and Kind5 then begin
        if Group99 then PriceIs(8, Wholesale) else PriceIs(8, ToKopecks(Wholesale));
      end else if WithVat and Kind6 then begin
        if Group99 then PriceIs(9, CenO * sk) else PriceIs(9, Rounding(CenO * sk * opt));
      end else if not WithVat and ByMarkups and (Kind5 or Kind6) then begin
        if Kind5 then P := RetailKind5(us) else P := RetailKind6(us);
        if Group99 then PriceIs(10, Round(P))
        else if ByPortions then PriceIs(10, ToTens(P, KolPor))
        else PriceIs(10, ToTens(P, 0));
      end else if not WithVat and not ByMarkups then
        PriceIs(11, CenRoz);
    end else begin
      if WithVat then begin
        if FromReleasePrice then Q := Wholesale else Q := WholesaleFromPurchase;
        if Group99 then PriceIs(12, Round(Q)) else PriceIs(12, ToKopecks(Q));
      end else
        PriceIs(13, CenRoz);
    end;
  end;
end;

procedure Memo6_2OnBeforePrint;
begin
  PriceCost;
  if CostRow > 0 then TSum := Cost;
  Memo6_2.Expression := kopeiki(TSum);
end;

procedure Cen4_1OnBeforePrint;
begin
  PriceUnit;
  if PriceRow > 0 then Cen4_1.Expression := kopeiki(UnitPrice);
end;

function ShowsRetail: Boolean;
begin
  Result := (<Pr_ONds> = '1') and (<Pr_CenRoz> = '1');
end;

procedure Cen4_2OnBeforePrint;
begin
  if ShowsRetail then Cen4_2.Expression := kopeiki(CenRoz)
  else Cen4_2.Text := '';
end;

procedure Memo6_4OnBeforePrint;
begin
  if ShowsRetail then Memo6_4.Text := FloatToStr(Rounding(CenRoz * KolF))
  else Memo6_4.Text := '';
end;

procedure Memo94OnBeforePrint;
var
  LineVat: Currency;
begin
  LineVat := Memo93.Value;
  if <Pr_ONds> = '1' then begin
    if Kind5 then StINDS := TSum + LineVat
    else if Kind6 then begin
      if <frxDatasetPrStr."PrLogBKS"> = 1 then StINDS := TSum + LineVat
      else StINDS := TSum;
    end;
  end else if <Pr_RNds> = '1' then
    StINDS := TSum;
  Memo94.Expression := kopeiki(StINDS);
end;

procedure Memo94OnAfterPrint;
begin
  z := z + StINDS;
  VsNds := VsNds + StINDS;
end;

// The sheet's VAT grows by the amount as Memo93 prints it (two decimals,
// nothing for zero), read back in the system's number format; the part
// taken out of Sum6 by the amount itself.
procedure Memo93OnAfterPrint;
var
  LineVat: Currency;
  printed: String;
begin
  LineVat := Memo93.Value;
  printed := '';
  if LineVat <> 0 then printed := Format('%2.2f', [LineVat]);
  if Trim(printed) = '' then exit;
  VNds := VNds + StrToFloat(printed);
  if ((<frxDatasetPrStr."NDS"> - Int(<frxDatasetPrStr."NDS">) = 0) and Kind5) or
     (<frxDatasetPrStr."PrLogBKS"> = 1) then
    VNdsS := VNdsS + LineVat;
end;

procedure SumSumNDSOnBeforePrint;
begin
  SumSumNDS.Expression := kopeiki(VNds + <frxDatasetPrCap."SumNdsBonus">);
end;

procedure SumSumNDSOnAfterPrint;
begin
  VNds := 0;
end;

procedure SumVsSNdsOnBeforePrint;
begin
  SumVsSNds.Expression := kopeiki(z + <frxDatasetPrCap."SumBns">);
end;

procedure SumVsSNdsOnAfterPrint;
begin
  z := 0;
end;

procedure Sum6OnBeforePrint;
begin
  if <Pr_RNds> = '1' then
    Sum6.Expression := kopeiki(VsNds + <frxDatasetPrCap."SumBns">)
  else
    Sum6.Expression := kopeiki((VsNds - VNdsS) + <frxDatasetPrCap."SumBns">);
end;

procedure Sum6OnAfterPrint;
begin
  VsNds := 0;
  VNdsS := 0;
end;

// Trade margin per unit: the retail price less what the goods cost.
function TradeMargin: Extended;
var
  P: Extended;
begin
  Result := 0;
  if (<frxDatasetPrStr."Usl"> = 0) and (<frxDatasetPrStr."NalProd"> = 0) then exit;
  if <frxDatasetPrStr."CenPriobr"> <> 0 then begin
    Result := CenRoz - <frxDatasetPrStr."CenPriobr">;
    exit;
  end;
  P := CenO * (1 + <frxDatasetPrStr."NalTr"> / 100) * (1 + <frxDatasetPrStr."NacRozn"> / 100) *
    (1 + <frxDatasetPrStr."NacObpit"> / 100);
  if <frxDatasetPrStr."NDS"> - Int(<frxDatasetPrStr."NDS">) = 0 then P := P * (1 + <frxDatasetPrStr."NDS"> / 100);
  Result := CenRoz - P;
end;

procedure Memo336OnBeforePrint;
begin
  if <Pr_CenRoz> = '0' then Memo336.Text := ''
  else Memo336.Text := FloatToStr(Round(TradeMargin));
end;

procedure SumNalTrOnBeforePrint;
begin
  if <Pr_CenRoz> = '0' then SumNalTr.Text := ''
  else SumNalTr.Text := FloatToStr(Round(TradeMargin * KolF));
end;

// Goods name, packing size (not for goods sold by weight) and the discount line.
procedure Memo59OnBeforePrint;
var
  s, EdIz: String;
begin
  s := <frxDatasetPrStr."NameVidTov"> + ' ';
  EdIz := <frxDatasetPrStr."EdIz">;
  if (<frxDatasetPrStr."Fasov"> <> 0) and (EdIz <> 'кг') and (EdIz <> 'т') and (EdIz <> 'ц') then
    s := s + FloatToStr(<frxDatasetPrStr."Fasov">);
  if Discounted then s := s + #13 + ' Скидка ' + FloatToStr(<frxDatasetPrStr."SkidOv">) + '%';
  Memo59.Text := s;
end;

procedure Memo89OnBeforePrint;
begin
  if <frxDatasetPrStr."KolOv"> <> 0 then Memo89.Text := FloatToStr(KolFLessKolOv)
  else Memo89.Text := FloatToStr(KolF);
end;

procedure Memo33OnBeforePrint;
begin
  if <frxDatasetPrStr."KolKzp"> <> 0 then Memo33.Text := FloatToStr(<frxDatasetPrStr."KolKzp">);
  if <frxDatasetPrStr."KolOv"> <> 0 then Memo33.Text := FloatToStr(<frxDatasetPrStr."KolOv">);
end;

procedure Memo34OnBeforePrint;
begin
  if Discounted or (<frxDatasetPrStr."KolOv"> <> 0) then
    Memo34.Text := 'физ. вес' + #13 + FloatToStr(<frxDatasetPrStr."KolZ">)
  else
    Memo34.Text := '';
end;

// Mass of the line; a mass of 0 prints as nothing.
procedure Memo100OnBeforePrint;
var
  s: String;
begin
  s := '';
  if <frxDatasetPrStr."KolZ"> = 0 then begin
    if <frxDatasetPrStr."Ves"> <> 0 then s := FloatToStr(<frxDatasetPrStr."Ves"> * KolF);
  end else
    s := FloatToStr(<frxDatasetPrStr."Ves"> * <frxDatasetPrStr."KolZ">);
  if s = '0' then s := '';
  Memo100.Text := s;
end;

// The remark: base price and the rates that took part, each a kopeck
// expression, without percent signs.
procedure Prim1OnBeforePrint;
var
  s: String;
  base: Extended;
begin
  if FromReleasePrice then base := CenO else base := <frxDatasetPrStr."CenPriobr">;
  if <Pr_ProcTr> = '1' then s := kopeiki(base)
  else s := kopeiki(Round(base * (1 + <frxDatasetPrStr."NalTr"> / 100) * 100) / 100);
  s := s + '-о.-отп.цена';
  if (<Pr_ProcTr> = '1') and (<frxDatasetPrStr."NalTr"> <> 0) then
    s := s + kopeiki(<frxDatasetPrStr."NalTr">) + '-тр.расх.';
  if <frxDatasetPrStr."NacOpt"> <> 0 then s := s + kopeiki(<frxDatasetPrStr."NacOpt">) + '-опт.надб.';
  if <frxDatasetPrStr."SkidPokup"> <> 0 then s := s + kopeiki(<frxDatasetPrStr."SkidPokup">) + '-скид.покуп.';
  if (<frxDatasetPrStr."NacRozn"> <> 0) and (<Pr_CenRoz> = '1') then
    s := s + kopeiki(<frxDatasetPrStr."NacRozn">) + '-розн.надб.';
  if <frxDatasetPrStr."NacObpit"> <> 0 then s := s + kopeiki(<frxDatasetPrStr."NacObpit">) + '-общеп.нац.';
  if not FromReleasePrice and (<Pr_CenOpt> = '1') then s := s + kopeiki(CenO) + '-цен.закуп.';
  Prim1.Expression := s;
end;
