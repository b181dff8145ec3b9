# Unbalanced lattice diallel for the model-38 report test: the trial is
# written to latice.txt and fitted by REML with lme4; the components and the
# parents' predictions printed at the end are kept as constants in
# tests/test_dialelo_execucao.cpp. Run: Rscript latice.R (in this folder).
#
# y = replicate + 0.5 (A[father] + A[mother]) + plot + cross + incomplete block + e:
# the parents' effects A enter each record through both parents with the
# coefficient 0.5 (one table of parents), so the term is built as a
# multi-membership design replacing the rows of a placeholder term.
suppressMessages(library(lme4))
set.seed(20261217)
p <- 6
pares <- t(combn(p, 2))                      # 15 crosses, every pair once
nc <- nrow(pares)
g <- rnorm(p, 0, 1.5)
s <- rnorm(nc, 0, 0.6)
linhas <- list()
id <- 0
for (r in 1:2) {
  ordem <- sample(nc)                         # crosses into 3 incomplete blocks of 5
  efeitoBloco <- rnorm(3, 0, 0.5)
  for (k in 1:nc) {
    j <- ordem[k]
    h <- (k - 1) %/% 5 + 1
    e.h <- efeitoBloco[h]
    parc <- rnorm(1, 0, 0.4)
    nplantas <- sample(1:3, 1)                 # unbalanced: 1 to 3 plants per plot
    for (t in 1:nplantas) {
      id <- id + 1
      y <- 20 + 0.7 * r + 0.5 * (g[pares[j, 1]] + g[pares[j, 2]]) + s[j] + parc + e.h + rnorm(1, 0, 1)
      linhas[[id]] <- data.frame(ind = sprintf("I%03d", id), pai = sprintf("P%d", pares[j, 1]),
                                 mae = sprintf("P%d", pares[j, 2]), rep = sprintf("R%d", r),
                                 parc = sprintf("R%dC%02d", r, j), cruz = sprintf("C%02d", j),
                                 bloc = sprintf("R%dH%d", r, h), arv = t, y = round(y, 3))
    }
  }
}
d <- do.call(rbind, linhas)
write.table(d, "latice.txt", quote = FALSE, row.names = FALSE, col.names = c("Ind", "Pai", "Mae", "Rep",
            "Parcela", "Cruz", "Bloco", "Arvore", "Y"))

d <- read.table("latice.txt", header = TRUE, stringsAsFactors = TRUE)
# A placeholder factor with every parent among its levels (its rows are
# replaced below).
d$Genitor <- factor(sprintf("P%d", (seq_len(nrow(d)) - 1) %% p + 1), levels = sprintf("P%d", 1:p))
lf <- lFormula(Y ~ Rep + (1 | Genitor) + (1 | Parcela) + (1 | Cruz) + (1 | Bloco), data = d, REML = TRUE)
# Replace the placeholder rows of the parents' term by 0.5 father + 0.5 mother.
k <- which(names(lf$reTrms$cnms) == "Genitor")
inicio <- lf$reTrms$Gp[k] + 1
fim <- lf$reTrms$Gp[k + 1]
Zg <- matrix(0, p, nrow(d))
for (i in seq_len(nrow(d))) {
  a <- as.integer(sub("P", "", d$Pai[i]))
  b <- as.integer(sub("P", "", d$Mae[i]))
  Zg[a, i] <- Zg[a, i] + 0.5
  Zg[b, i] <- Zg[b, i] + 0.5
}
Zt <- as.matrix(lf$reTrms$Zt)
Zt[inicio:fim, ] <- Zg[match(levels(lf$reTrms$flist$Genitor), sprintf("P%d", 1:p)), ]
lf$reTrms$Zt <- as(Matrix::Matrix(Zt, sparse = TRUE), "dgCMatrix")
dev <- do.call(mkLmerDevfun, lf)
opt <- optimizeLmer(dev, control = list(xtol_abs = 1e-12, ftol_abs = 1e-14))
m <- mkMerMod(environment(dev), opt, lf$reTrms, fr = lf$fr)
vc <- as.data.frame(VarCorr(m))
print(vc[, c("grp", "vcov")], digits = 10)
re <- ranef(m)$Genitor
print(re, digits = 10)
cat("blocos fixos:", format(fixef(m), digits = 10), "\n")
